// The carrier selector: which carrier the link writes its frames to and the
// service tick reads, none until the operator switches one on. The station
// holds it beside the carriers; it is never stored.
#pragma once

enum class Transport { None, Tcp, Serial };
