#pragma once
// A level file the reader accepts is played through the real game headless: its board is
// built, one volley is fired and every ball must come back.
#include <string>
#include <string_view>

/// "" when the file was refused or its volley ended; else what went wrong.
std::string checkMapPlay(std::string_view input);
/// Ends the game the checks share; the next check boots a new one. For test programs, whose
/// later tests build games of their own and must not find this one's instances.
void endMapPlayGame();
