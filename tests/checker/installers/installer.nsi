; A real installer of the kind collections ship, that installs nothing: its
; manifest asks for the rights that LEVEL names (admin or user).
; makensis -DLEVEL=admin -DOUTFILE=setup.exe installer.nsi
!ifndef LEVEL | OUTFILE
  !error "give -DLEVEL=admin|user and -DOUTFILE=NAME"
!endif
Unicode true
Name "Test Installer"
OutFile "${OUTFILE}"
RequestExecutionLevel ${LEVEL}
SilentInstall silent
Section
SectionEnd
