// Constants of the structure model the searches share. Internal.
#pragma once

namespace tarsevo::thermo::detail {

// The entropy's salt correction, 0.368 (N/2) ln[Na+] (SantaLucia 1998; N the
// duplex's phosphates, [Na+] in M), with von Ahsen's sodium equivalent for
// [Na+]. ntthal takes N/2 as the number of base pairs less one (less two in a
// hairpin whose 3' nucleotide is paired), and so do we.
inline constexpr double kSaltPerPair = 0.368;

}  // namespace tarsevo::thermo::detail
