#pragma once

// The product's home on the web, wherever the program names it (the X-Mailer line of its
// email, ...).
inline constexpr char s_szProductWebAddress[] = "https://www.qorsoftware.example/zel";
