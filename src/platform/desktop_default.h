#pragma once
// Whether the desktop names a default program for a kind of content, by the freedesktop query
// "xdg-mime query default TYPE". A desktop without one, or without the query tool, names none:
// handing it a file or an address then opens nothing, although the hand-over itself succeeds.
#include <QString>

namespace desktop {

// TYPE: a MIME type ("application/vnd...") or a scheme handler ("x-scheme-handler/https").
bool has_default_program(const QString& type);

}  // namespace desktop
