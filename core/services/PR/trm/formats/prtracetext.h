#pragma once

// Shared pieces of the PR trace text formats (".s1p", ".s21p", ".s2p").
//
// The header, the option line and the data-line rules are the vector analysers' shared one-port
// text (vnaoneporttext.h); the PR formats use them under this namespace.

#include "core/services/VNA/trm/vnaoneporttext.h"

namespace ZData {
namespace PR {
namespace TrM {
namespace Formats {
namespace Text {

using namespace ZData::VNA::TrM::Formats::Text;

} // namespace Text
} // namespace Formats
} // namespace TrM
} // namespace PR
} // namespace ZData
