// What the licence asks an interactive program to show: who holds its copyright,
// that it comes with no warranty, and where the licence is. The About box and
// --version say it in these words.
#pragma once

inline constexpr char CopyrightYearsAndHolder[] = "2026 VexlorKit developers";
inline constexpr char LicenceName[] = "GNU GPL version 3 or later";
inline constexpr char LicenceAddress[] = "https://gnu.org/licenses/gpl.html";
