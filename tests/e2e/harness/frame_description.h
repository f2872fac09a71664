// AX.25 frames as a test sees them on the air, read independently of the code
// under test: a one-line description of any frame for logs, failure messages
// and counting ("Q1AB>N0CALL-1 cmd I R2 S1 pid=F0 128").
#pragma once

#include <string>
#include <vector>

#include "platform/bytes.h"

std::string DescribeFrame(const Bytes& ax25);
std::string DescribeFrames(const std::vector<Bytes>& frames);
// The information field of an I or UI frame.
std::string InfoText(const Bytes& ax25);
// The callsign of the address at offset `at` ("RELAY-3").
std::string AddressAt(const Bytes& ax25, std::size_t at);
