# cmake -DFROM=FILE -DTO=FILE -P windows_line_ends.cmake: a copy of a text with CR LF line ends.
file(READ ${FROM} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TO} "${text}")
