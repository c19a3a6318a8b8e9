#pragma once

class CGeneralDlg;
class CPhoteResDlg;
class CVideoResDlg;

// Program-wide pointers by which windows reach each other; each page sets its own when it
// initialises and nobody clears them.
extern CGeneralDlg* theGeneralPage;
extern CPhoteResDlg* thePhotoPage;
extern CVideoResDlg* theVideoPage;
