// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace footage {

// What stopped a card's import as a whole, so that a window can say it in its own language;
// the English sentence beside it is what the command line prints.
enum class ImportProblem {
    None,
    CardUnreadable,        // values: why
    NoDcim,                //
    DcimNotAFolder,        // values: DCIM's name on the card
    CardGone,              // values: the file being imported
    ImportRunning,         //
    LockUnavailable,       // values: why
    CatalogueUnusable,     // values: why
    DestinationMissing,    // values: the destination
    DestinationNotAFolder, // values: the destination
    DestinationOnCard,     // values: the destination
    DestinationReadOnly,   // values: the destination
    DestinationLacksRoom,  // values: free space, the space the import needs
    DestinationFilled,     // values: the file being imported
    DestinationNotFlushed, //
};

struct ImportFault {
    ImportProblem problem = ImportProblem::None;
    std::vector<std::string> values; // filled into the problem's text, in order
};

// Every problem but None, for whoever shows each one.
inline constexpr ImportProblem everyImportProblem[] = {
    ImportProblem::CardUnreadable,        ImportProblem::NoDcim,
    ImportProblem::DcimNotAFolder,        ImportProblem::CardGone,
    ImportProblem::ImportRunning,         ImportProblem::LockUnavailable,
    ImportProblem::CatalogueUnusable,     ImportProblem::DestinationMissing,
    ImportProblem::DestinationNotAFolder, ImportProblem::DestinationOnCard,
    ImportProblem::DestinationReadOnly,   ImportProblem::DestinationLacksRoom,
    ImportProblem::DestinationFilled,     ImportProblem::DestinationNotFlushed,
};

} // namespace footage
