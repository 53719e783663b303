// The store's screens live in this library: the door sign-in (TTuerDlg) and
// the export dialog (TExportDlg), each in its own *Dlg.h/.cpp beside this
// file. This file only keeps the library non-empty.
