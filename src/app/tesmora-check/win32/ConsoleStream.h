#pragma once

#include "app/tesmora-check/OutputStream.h"

#include <memory>

namespace tesmora {

/// The stream for the standard output (`error` false) or the standard error:
/// a console is written in UTF-16 through the console itself, so that every
/// character shows; a file or a pipe gets the UTF-8 bytes with CR LF line ends.
std::unique_ptr<OutputStream> StandardStream(bool error);

} // namespace tesmora
