// A program started beside the KISS source: xdotool typing into the window,
// or kissutil whose printed frames are read back. Ended (by its own id) when
// the object goes.
#pragma once

#include <string>
#include <vector>

class ChildProgram {
  public:
    // With captureOutput the child's standard output is readable at OutputFd().
    ChildProgram(const std::vector<std::string>& argv, bool captureOutput);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    int OutputFd() const { return output_; }
    // What the child wrote since the last call (empty when nothing waits).
    std::string ReadOutput();
    // True once the child has ended (reaps it).
    bool Ended();

  private:
    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    bool ended_ = false;
};
