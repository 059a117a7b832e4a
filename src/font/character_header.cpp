#include "font/character_header.h"

#include "font/record_bytes.h"

namespace font {

void ReadCharacterHeader(const uint8_t* record, CurrentCharacter& c) {
  c.DF = ReadByteAt(record, header::DF);
  c.OR = ReadByteAt(record, header::OR);
  c.CW = ReadWordAt(record, header::CW);
  c.LastColumn = static_cast<uint16_t>(c.CW - 1);
  c.CH = ReadWordAt(record, header::CH);
  c.LastRow = static_cast<uint16_t>(c.CH - 1);
  c.XD = ReadByteAt(record, header::XD);
  c.YD = ReadByteAt(record, header::YD);
  c.PW = ReadByteAt(record, header::PW);
  c.EP = static_cast<int16_t>(ReadWordAt(record, header::EP));
  c.LO = static_cast<int16_t>(ReadWordAt(record, header::LO));
  c.TO = static_cast<int16_t>(ReadWordAt(record, header::TO));
  c.DC = ReadWordAt(record, header::DC);
  for (uint32_t i = 0; i < c.CharacterVariables.size(); ++i)
    c.CharacterVariables[i] =
        static_cast<int32_t>(ReadLongAt(record, header::CharacterVariables + 4 * i));
}

void WriteCharacterHeader(uint8_t* record, const CurrentCharacter& c) {
  WriteByteAt(record, header::DF, c.DF);
  WriteByteAt(record, header::OR, c.OR);
  WriteWordAt(record, header::CW, c.CW);
  WriteWordAt(record, header::CH, c.CH);
  WriteByteAt(record, header::XD, c.XD);
  WriteByteAt(record, header::YD, c.YD);
  WriteByteAt(record, header::PW, c.PW);
  WriteWordAt(record, header::LO, static_cast<uint16_t>(c.LO));
  WriteWordAt(record, header::EP, static_cast<uint16_t>(c.EP));
  WriteWordAt(record, header::TO, static_cast<uint16_t>(c.TO));
  WriteWordAt(record, header::DC, c.DC);
  for (uint32_t i = 0; i < c.CharacterVariables.size(); ++i)
    WriteLongAt(record, header::CharacterVariables + 4 * i,
                static_cast<uint32_t>(c.CharacterVariables[i]));
}

}  // namespace font
