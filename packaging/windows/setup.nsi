; The TaxApp setup: installs taxapp.exe, taxapp-cli.exe and the fonts they load for all
; users into Program Files\TaxApp when it runs elevated, or for the current user alone
; into %LOCALAPPDATA%\Programs\TaxApp when it does not (/AllUsers and /CurrentUser choose
; on the command line, /D= names another folder, /S runs it without pages). It adds the
; Start-menu shortcut (starting in the user's Documents folder, where the file dialogs
; then open), the .jjy file type with its own document icon and the entry in Windows'
; list of installed programs; its uninstaller removes exactly these and keeps the user's
; scenarios and, unless asked, the user's settings (HKCU\Software\TaxApp). An older
; installation of the same kind is uninstalled first, settings kept; one of the other
; kind stops the setup with a word to the user, as two would give two identical
; Start-menu entries.
; makensis -INPUTCHARSET UTF8 -DTAXAPP_PACKAGE=<folder of the generated .nsh files>
;          -DTAXAPP_SETUP=<the setup to write> setup.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "${TAXAPP_PACKAGE}\identity.nsh"
!include "${TAXAPP_PACKAGE}\files.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TaxApp"
!define SETTINGS_KEY "Software\TaxApp"
!define PROGID "TaxApp.Scenario"
; The scenario file type's icon: the program's icon resource 2 (ICON_1 is the first).
!define SCENARIO_ICON_ID 2
!define SHORTCUT "$SMPROGRAMS\${TAXAPP_NAME_JA}.lnk"

Name "${TAXAPP_NAME_JA}"
OutFile "${TAXAPP_SETUP}"
BrandingText "TaxApp ${TAXAPP_VERSION}"

; Per-machine when the user may (an administrator is asked to elevate), per-user
; otherwise; the uninstaller finds the mode again from its own command line.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "TaxApp"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
; /AllUsers without an administrator's rights: the one refusal Highest can give.
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "このユーザーには、$(^Name) をこのコンピューターのすべてのユーザーのためにインストールする権限がありません。"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${TAXAPP_ICON}"
!define MUI_UNICON "${TAXAPP_ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The finish page offers to start the program, in the user's Documents folder as the
; shortcut starts it.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "${TAXAPP_NAME_JA}を起動する"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"

LangString OtherKindForAllUsers ${LANG_JAPANESE} "$(^Name) は、このコンピューターのすべてのユーザーのために $1 にインストールされています。このユーザーのためだけにもう一つインストールすると、スタート メニューに同じ項目が二つ並びます。インストールされているものを使うか、先にそれをアンインストールしてください。"
LangString OtherKindForThisUser ${LANG_JAPANESE} "$(^Name) は、このユーザーのために $1 にインストールされています。すべてのユーザーのためにもう一つインストールすると、スタート メニューに同じ項目が二つ並びます。先にこのユーザーのインストールをアンインストールしてください。"
LangString SettingsSection ${LANG_JAPANESE} "設定も削除する"
LangString SettingsDescription ${LANG_JAPANESE} "このユーザーの設定 (HKEY_CURRENT_USER\${SETTINGS_KEY}: 使う税法の選択など) も削除します。シナリオのファイルは削除しません。"

; The setup's version resource: the one version of project().
VIProductVersion "${TAXAPP_VERSION}.0"
VIFileVersion "${TAXAPP_VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "${TAXAPP_NAME_JA}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${TAXAPP_VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${TAXAPP_VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "${TAXAPP_NAME_JA} ${TAXAPP_VERSION} セットアップ"
VIAddVersionKey /LANG=${LANG_JAPANESE} "CompanyName" "${TAXAPP_PUBLISHER}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "(c) ${TAXAPP_COPYRIGHT_YEAR} ${TAXAPP_PUBLISHER}"

Function .onInit
  ; A folder given with /D= stays: the mode's default folder would replace it.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

; Tells Explorer that the file types changed, so that .jjy files show the icon at once.
!macro NotifyAssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Function StartProgram
  SetOutPath "$DOCUMENTS"
  Exec '"$INSTDIR\taxapp.exe"'
FunctionEnd

Section "-Program"
  ; An installation of the other kind is found before anything is written.
  ${If} $MultiUser.InstallMode == "AllUsers"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $2 $(OtherKindForThisUser)
  ${Else}
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $2 $(OtherKindForAllUsers)
  ${EndIf}
  ${If} $1 != ""
    DetailPrint "$2"
    MessageBox MB_OK|MB_ICONEXCLAMATION "$2" /SD IDOK
    Abort "$2"
  ${EndIf}

  ; An older (or the same) version of this kind: its own uninstaller removes its files
  ; and entries first, keeping the user's settings, so that nothing of it stays behind.
  ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
  ${AndIf} ${FileExists} "$1\uninstall.exe"
    DetailPrint "$1: $(^Name) を置き換えます"
    ExecWait '"$1\uninstall.exe" /$MultiUser.InstallMode /S _?=$1'
    ; Run in place, the uninstaller cannot remove itself.
    Delete "$1\uninstall.exe"
    RMDir "$1"
  ${EndIf}

  !insertmacro TAXAPP_INSTALL_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts in the user's Documents folder (the folder it is made from);
  ; for all users, the shared Documents folder every user may write.
  SetOutPath "$DOCUMENTS"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\taxapp.exe" "" "$INSTDIR\taxapp.exe" 0
  SetOutPath "$INSTDIR"

  ; The scenario file type: a ProgID with its document icon and its open command.
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "${TAXAPP_SCENARIO_NAME_JA}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\taxapp.exe,-${SCENARIO_ICON_ID}"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\taxapp.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\.jjy" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\.jjy\OpenWithProgids" "${PROGID}" ""

  ; The entry in the list of installed programs.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${TAXAPP_NAME_JA}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${TAXAPP_VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${TAXAPP_PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\taxapp.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${TAXAPP_HOMEPAGE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  !insertmacro NotifyAssociationsChanged
SectionEnd

Section "-un.Program"
  !insertmacro TAXAPP_UNINSTALL_FILES
  Delete "$INSTDIR\uninstall.exe"
  ; Only an empty folder goes: whatever the user put there stays.
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"

  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegValue SHCTX "Software\Classes\.jjy\OpenWithProgids" "${PROGID}"
  ; .jjy keeps another program's claim on it.
  ReadRegStr $0 SHCTX "Software\Classes\.jjy" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.jjy" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "Software\Classes\.jjy\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.jjy"

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  !insertmacro NotifyAssociationsChanged
SectionEnd

Section /o "un.$(SettingsSection)" SectionSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionSettings} $(SettingsDescription)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  ; /RemoveSettings: the settings go too, as the components page's box does.
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/RemoveSettings" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionSettings} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
