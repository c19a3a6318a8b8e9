// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CGeneralDlg;
class CPhoteResDlg;
class CVideoResDlg;

// Program-wide pointers by which windows reach the pages; each page sets its own when it
// initialises and clears it when it goes.
extern CGeneralDlg* theGeneralPage;
extern CPhoteResDlg* thePhotoPage;
extern CVideoResDlg* theVideoPage;
