// The main window's widgets, one pointer each, in the shape of a form class that
// uic generates. A page is built the first time it is needed: until then the
// pointers of its widgets are null.
#pragma once

// Only declared here, since the form holds nothing but pointers. Any file that calls a member's
// methods must include that widget's own header.
class ByteLineEdit;
class ByteMemo;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class RadioGroup;
class UpDownSpinner;
class QLineEdit;

namespace Ui {

// The default member initializers let a plain `Ui::TVexlorKitMainForm form;` start with every
// pointer null without a constructor. The struct declares no destructor and deletes none of the
// widgets it points to.
struct TVexlorKitMainForm {
    QTabWidget *MainPageControl = nullptr;
    QWidget *PathsSheet = nullptr;
    QWidget *ImagesSheet = nullptr;
    QWidget *VideoSoundSheet = nullptr;
    QWidget *MiscSheet = nullptr;
    QWidget *UserSheet = nullptr;
    QWidget *OptionsSheet = nullptr;
    QWidget *ReadMeSheet = nullptr;

    // Paths page.
    QFrame *VexlorPathPanel = nullptr;
    // Path fields are ByteLineEdit, while numeric settings such as UPeriodEdit pair a plain
    // QLineEdit with an UpDownSpinner. A field's declared type decides which interface code can
    // use on it without a cast.
    ByteLineEdit *VexlorPathEdit = nullptr;
    QPushButton *VexlorPathButton = nullptr;
    QFrame *EOSPanel = nullptr;
    ByteLineEdit *EOSEdit = nullptr;
    QPushButton *EOSButton = nullptr;
    QFrame *WPPanel = nullptr;
    ByteLineEdit *WPEdit = nullptr;
    QPushButton *WPButton = nullptr;
    QFrame *OS7Panel = nullptr;
    ByteLineEdit *OS7Edit = nullptr;
    QPushButton *OS7Button = nullptr;
    QFrame *StartupDirPanel = nullptr;
    ByteLineEdit *StartupDirectoryEdit = nullptr;
    QPushButton *StartupDirectoryButton = nullptr;

    // Images page.
    QFrame *CassetteAPanel = nullptr;
    ByteLineEdit *CassetteAEdit = nullptr;
    QPushButton *CassetteAButton = nullptr;
    QFrame *CassetteBPanel = nullptr;
    ByteLineEdit *CassetteBEdit = nullptr;
    QPushButton *CassetteBButton = nullptr;
    QFrame *DiskAPanel = nullptr;
    ByteLineEdit *DiskAEdit = nullptr;
    QPushButton *DiskAButton = nullptr;
    QFrame *DiskBPanel = nullptr;
    ByteLineEdit *DiskBEdit = nullptr;
    QPushButton *DiskBButton = nullptr;
    QFrame *DiskCPanel = nullptr;
    ByteLineEdit *DiskCEdit = nullptr;
    QPushButton *DiskCButton = nullptr;
    QFrame *DiskDPanel = nullptr;
    ByteLineEdit *DiskDEdit = nullptr;
    QPushButton *DiskDButton = nullptr;
    QFrame *CartridgePanel = nullptr;
    ByteLineEdit *CartridgeEdit = nullptr;
    QPushButton *CartridgeButton = nullptr;
    QFrame *SnapPanel = nullptr;
    ByteLineEdit *SnapEdit = nullptr;
    QPushButton *SnapButton = nullptr;

    // Video/Sound page.
    QGroupBox *VideoGroupBox = nullptr;
    // A RadioGroup stands for a whole set of choices through one pointer. Reading or setting a
    // mode goes through that group rather than through separate buttons.
    RadioGroup *VideoModeRadioGroup = nullptr;
    QCheckBox *OverscanCheckBox = nullptr;
    QCheckBox *ShowAllSpritesCheckBox = nullptr;
    QFrame *UPeriodPanel = nullptr;
    QLineEdit *UPeriodEdit = nullptr;
    UpDownSpinner *UPeriodUpDown = nullptr;
    RadioGroup *PaletteRadioGroup = nullptr;
    RadioGroup *TDOSRadioGroup = nullptr;
    QGroupBox *SoundGroupBox = nullptr;
    QFrame *SoundDevicePanel = nullptr;
    QComboBox *SoundComboBox = nullptr;
    QFrame *VolumePanel = nullptr;
    QLineEdit *VolumeEdit = nullptr;
    UpDownSpinner *VolumeUpDown = nullptr;
    QFrame *SoundQualityPanel = nullptr;
    QLineEdit *SoundQualityEdit = nullptr;
    UpDownSpinner *SoundQualityUpDown = nullptr;
    QFrame *PanningPanel = nullptr;
    QLineEdit *PanningLevelEdit = nullptr;
    UpDownSpinner *PanningLevelUpDown = nullptr;
    QFrame *ReverbPanel = nullptr;
    QLineEdit *ReverbLevelEdit = nullptr;
    UpDownSpinner *ReverbLevelUpDown = nullptr;
    QFrame *ChorusPanel = nullptr;
    QLineEdit *ChorusLevelEdit = nullptr;
    UpDownSpinner *ChorusLevelUpDown = nullptr;
    QGroupBox *SpeakerChannelsGroupBox = nullptr;
    QLineEdit *SpeakerChannelAEdit = nullptr;
    UpDownSpinner *SpeakerChannelAUpDown = nullptr;
    QLineEdit *SpeakerChannelBEdit = nullptr;
    UpDownSpinner *SpeakerChannelBUpDown = nullptr;
    QLineEdit *SpeakerChannelCEdit = nullptr;
    UpDownSpinner *SpeakerChannelCUpDown = nullptr;
    QLineEdit *SpeakerChannelDEdit = nullptr;
    UpDownSpinner *SpeakerChannelDUpDown = nullptr;
    QFrame *SoundLogPanel = nullptr;
    ByteLineEdit *SoundLogEdit = nullptr;
    QPushButton *SoundLogButton = nullptr;

    // Miscellanious page.
    RadioGroup *EmulationModeRadioGroup = nullptr;
    QFrame *IFreqPanel = nullptr;
    QLineEdit *IFreqEdit = nullptr;
    UpDownSpinner *IFreqUpDown = nullptr;
    QFrame *CPUSpeedPanel = nullptr;
    QLineEdit *CPUSpeedEdit = nullptr;
    UpDownSpinner *CPUSPeedUpDown = nullptr;
    QGroupBox *ExpansionGroupBox = nullptr;
    QComboBox *ExpansionModuleComboBox = nullptr;
    // The two expansion device choices are separate QRadioButton pointers, not a RadioGroup. Code
    // that reads or sets the choice must handle each button.
    QRadioButton *ExpansionMouseRadioButton = nullptr;
    QRadioButton *ExpansionJoystickRadioButton = nullptr;
    QLineEdit *SensitivityEdit = nullptr;
    UpDownSpinner *SensitivityUpDown = nullptr;
    QCheckBox *CalibrateCheckBox = nullptr;
    QGroupBox *MiscGroupBox = nullptr;
    QCheckBox *VerboseCheckBox = nullptr;
    QCheckBox *SyncCheckBox = nullptr;
    QCheckBox *AutoSnapCheckBox = nullptr;
    RadioGroup *PrinterTypeRadioGroup = nullptr;
    RadioGroup *JoystickRadioGroup = nullptr;
    QGroupBox *ButtonsGroupBox = nullptr;
    QCheckBox *SwapJoystickButtonsCheckBox = nullptr;
    QCheckBox *SwapKeyboardButtonsCheckBox = nullptr;
    QCheckBox *SwapMouseButtonsCheckBox = nullptr;
    QCheckBox *ReverseKeypadCheckBox = nullptr;
    QFrame *PrinterLogPanel = nullptr;
    ByteLineEdit *PrinterLogEdit = nullptr;
    QPushButton *PrinterLogButton = nullptr;
    QFrame *ParallelLogPanel = nullptr;
    ByteLineEdit *ParallelLogEdit = nullptr;
    QPushButton *ParallelLogButton = nullptr;
    QFrame *ExpansionRAMPanel = nullptr;
    QLineEdit *ExpansionRAMEdit = nullptr;
    UpDownSpinner *ExpansionRAMUpDown = nullptr;

    // User page.
    ByteMemo *UserOptionsMemo = nullptr;
    QPlainTextEdit *Memo2 = nullptr;

    // Options page.
    QPlainTextEdit *OptionsMemo = nullptr;

    // Read Me page.
    QPushButton *VexlorKitReadMeButton = nullptr;
    QPlainTextEdit *VexlorKitReadMeMemo = nullptr;
    QPushButton *VexlorReadMeButton = nullptr;
    QPlainTextEdit *VexlorReadMeMemo = nullptr;

    // Button strip.
    QFrame *ButtonPanel = nullptr;
    QPushButton *LaunchButton = nullptr;
    QPushButton *CloseButton = nullptr;
    QPushButton *DefaultButton = nullptr;
    QPushButton *AboutButton = nullptr;
};

} // namespace Ui
