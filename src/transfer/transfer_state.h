#pragma once
// The font streams and the printer target. Filled in by the transfer files.
namespace transfer {

struct TransferState {};

}  // namespace transfer
