#pragma once
// A small window for the host-link tests: captions with the translation prefix on a
// panel, a label and a button, and the host link itself with the given settings
// (one "Name = Value" line each, as in a stored layout).

#include <string>

namespace sumtrace::test {

inline std::string TestFormLayout(const std::string& DemonSettings) {
  return "object TestForm: TForm\n"
         "  Caption = 'PG_Spectrum accumulation'\n"
         "  ClientWidth = 200\n"
         "  ClientHeight = 120\n"
         "  object Panel1: TPanel\n"
         "    Left = 0\n"
         "    Top = 0\n"
         "    Width = 200\n"
         "    Height = 41\n"
         "    Caption = 'PG_Exit'\n"
         "    Hint = 'PG_No entry for this one'\n"
         "    object SBReset: TSpeedButton\n"
         "      Left = 8\n"
         "      Top = 5\n"
         "      Width = 97\n"
         "      Height = 29\n"
         "      Caption = 'PG_Reset'\n"
         "    end\n"
         "  end\n"
         "  object Label1: TLabel\n"
         "    Left = 8\n"
         "    Top = 50\n"
         "    Width = 129\n"
         "    Height = 16\n"
         "    Caption = 'PG_Signal/Noise Ratio'\n"
         "  end\n"
         "  object SBAddSpectrum: TSpeedButton\n"
         "    Left = 8\n"
         "    Top = 70\n"
         "    Width = 129\n"
         "    Height = 29\n"
         "    Caption = 'PG_Add Spectrum'\n"
         "  end\n"
         "  object CliDemon: TkdbDemonClient\n" +
         DemonSettings +
         "  end\n"
         "end\n";
}

} // namespace sumtrace::test
