#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every named image of the bundle, drawn by imagegen at build time. The table is the single list
// of names and sizes: the generator paints from it and the resource tests check the bundle by it.
namespace ImageTable {

enum class Kind {
    ModeTile,       // start-page mode button: tile with a glyph and a caption; variant 1 normal, 2 hover
    ToolButton,     // page button with a glyph and a caption; variant 1 normal, 2 hover
    PlainButton,    // stretchable button face behind a title; variant 1 normal, 2 pressed
    PanelArrow,     // narrow tab with an arrow; variant 1 normal, 2 hover
    Backdrop,       // vertical gradient, optionally with a faint glyph
    Fade,           // band fading to transparent; variant 0 towards the bottom, 1 towards the top
    Device,         // device glyph with a badge by variant: 0 none, 1 lock, 2 incomplete, 3 unknown
    Disk,           // drive glyph
    CheckBox,       // check box alone; variant = state 0 unchecked, 1 checked, 2 partly checked
    CheckIcon,      // check box followed by a glyph; variant = state as for CheckBox
    Preview,        // placeholder picture of a preview pane
    BubbleReceived, // one of the nine pieces of a received chat bubble; variant = piece index
    BubbleSent,     // one of the nine pieces of a sent chat bubble; variant = piece index
    Badge,          // round mark with a glyph
    Template,       // small monochrome glyph
    Pattern,        // small texture used as a stroke or fill pattern
};

enum class Glyph {
    None, House, Magnifier, Phone, Tablet, Player, Disk, Flash, Pin, Folder, Document, Picture,
    Music, Film, Archive, Mail, Contact, Message, Attachment, Call, Calendar, Note, Reminder,
    Microphone, Voicemail, Bookmark, Camera, Cloud, Trash, Sectors, Partition, OpenFile, Recover,
    Save, ArrowLeft, ArrowRight, Plus, Minus, Exclamation,
};

// Bubble pieces in the order of the bubble's fields.
enum BubblePiece { TopL, Top, TopR, CenterL, Center, CenterR, BottomL, Bottom, BottomR };

struct Entry {
    const char *name;
    int width;
    int height;
    Kind kind;
    Glyph glyph;
    std::uint32_t colour; // 0xRRGGBB
    int variant;
    const char *label;
};

// Category colours, shared by the backup and disk icons.
enum : std::uint32_t {
    Slate = 0x5B6B7F, Blue = 0x3D7FD9, Sky = 0x4FA8E8, Orange = 0xF08A24, Green = 0x3DAE5A,
    Teal = 0x2A9D9A, Red = 0xD9493D, Yellow = 0xE8B81F, Purple = 0x8A5CC7, Pink = 0xD6487E,
    Brown = 0xA8743F, Indigo = 0x5160C2, Grey = 0x8C939B,
};

inline constexpr Entry entries[] = {
    // Start page mode buttons
    {"delete1", 150, 120, Kind::ModeTile, Glyph::Trash, Blue, 1, "Deleted Files"},
    {"delete2", 150, 120, Kind::ModeTile, Glyph::Trash, Blue, 2, "Deleted Files"},
    {"raw1", 150, 120, Kind::ModeTile, Glyph::Sectors, Teal, 1, "Raw Recovery"},
    {"raw2", 150, 120, Kind::ModeTile, Glyph::Sectors, Teal, 2, "Raw Recovery"},
    {"lostPartition1", 150, 120, Kind::ModeTile, Glyph::Partition, Purple, 1, "Lost Partition"},
    {"lostPartition2", 150, 120, Kind::ModeTile, Glyph::Partition, Purple, 2, "Lost Partition"},
    {"itunescan1", 150, 120, Kind::ModeTile, Glyph::Phone, Orange, 1, "iTunes Backup"},
    {"itunescan2", 150, 120, Kind::ModeTile, Glyph::Phone, Orange, 2, "iTunes Backup"},
    {"outPut", 150, 120, Kind::ModeTile, Glyph::OpenFile, Green, 1, "Saved Scan"},
    {"outPut2", 150, 120, Kind::ModeTile, Glyph::OpenFile, Green, 2, "Saved Scan"},

    // Page buttons
    {"home1", 96, 32, Kind::ToolButton, Glyph::House, Blue, 1, "Home"},
    {"home2", 96, 32, Kind::ToolButton, Glyph::House, Blue, 2, "Home"},
    {"back1", 96, 32, Kind::ToolButton, Glyph::ArrowLeft, Blue, 1, "Back"},
    {"back2", 96, 32, Kind::ToolButton, Glyph::ArrowLeft, Blue, 2, "Back"},
    {"scan1", 96, 32, Kind::ToolButton, Glyph::Magnifier, Green, 1, "Scan"},
    {"scan2", 96, 32, Kind::ToolButton, Glyph::Magnifier, Green, 2, "Scan"},
    {"schpartion1", 96, 32, Kind::ToolButton, Glyph::Partition, Green, 1, "Search"},
    {"schpartion2", 96, 32, Kind::ToolButton, Glyph::Partition, Green, 2, "Search"},
    // The same faces drawn at the disk page's toolbar sizes ("<name>@<width>x<height>")
    {"home1@66x64", 66, 64, Kind::ToolButton, Glyph::House, Blue, 1, "Home"},
    {"home2@66x64", 66, 64, Kind::ToolButton, Glyph::House, Blue, 2, "Home"},
    {"back1@66x64", 66, 64, Kind::ToolButton, Glyph::ArrowLeft, Blue, 1, "Back"},
    {"back2@66x64", 66, 64, Kind::ToolButton, Glyph::ArrowLeft, Blue, 2, "Back"},
    {"scan1@66x64", 66, 64, Kind::ToolButton, Glyph::Magnifier, Green, 1, "Scan"},
    {"scan2@66x64", 66, 64, Kind::ToolButton, Glyph::Magnifier, Green, 2, "Scan"},
    {"schpartion1@97x64", 97, 64, Kind::ToolButton, Glyph::Partition, Green, 1, "Search"},
    {"schpartion2@97x64", 97, 64, Kind::ToolButton, Glyph::Partition, Green, 2, "Search"},
    {"recover1", 96, 32, Kind::ToolButton, Glyph::Recover, Orange, 1, "Recover"},
    {"recover2", 96, 32, Kind::ToolButton, Glyph::Recover, Orange, 2, "Recover"},
    {"savescan1", 96, 32, Kind::ToolButton, Glyph::Save, Teal, 1, "Save Scan"},
    {"savescan2", 96, 32, Kind::ToolButton, Glyph::Save, Teal, 2, "Save Scan"},

    // Titled button faces (scaled to 111 x 25, 100 x 25 and 75 x 25 where used)
    {"current", 75, 25, Kind::PlainButton, Glyph::None, Grey, 1, ""},
    {"Down", 75, 25, Kind::PlainButton, Glyph::None, Grey, 2, ""},
    {"current1", 111, 25, Kind::PlainButton, Glyph::None, Grey, 1, ""},
    {"Down1", 111, 25, Kind::PlainButton, Glyph::None, Grey, 2, ""},

    // Detail pane toggle
    {"TurnLeft1", 14, 40, Kind::PanelArrow, Glyph::ArrowLeft, Grey, 1, ""},
    {"TurnLeft2", 14, 40, Kind::PanelArrow, Glyph::ArrowLeft, Grey, 2, ""},
    {"TurnRight1", 14, 40, Kind::PanelArrow, Glyph::ArrowRight, Grey, 1, ""},
    {"TurnRight2", 14, 40, Kind::PanelArrow, Glyph::ArrowRight, Grey, 2, ""},

    // Backgrounds and decorations (stretched to their views)
    {"Blackground", 64, 64, Kind::Backdrop, Glyph::None, 0xDCE3EA, 0, ""},
    {"baccolor", 64, 64, Kind::Backdrop, Glyph::None, 0xE9EEF3, 0, ""},
    {"whitebg", 64, 64, Kind::Backdrop, Glyph::None, 0xFFFFFF, 0, ""},
    {"midunderbac", 64, 64, Kind::Backdrop, Glyph::None, 0xF3F6F9, 0, ""},
    {"thirdBottom", 64, 32, Kind::Backdrop, Glyph::None, 0xD5DCE4, 0, ""},
    {"secondBottom", 64, 32, Kind::Backdrop, Glyph::None, 0xD5DCE4, 0, ""},
    {"row", 64, 24, Kind::Backdrop, Glyph::None, 0xE1E7ED, 0, ""},
    {"RootNodeBG", 480, 360, Kind::Backdrop, Glyph::Phone, 0xF4F7FA, 0, ""},
    {"View1", 320, 48, Kind::Fade, Glyph::None, 0xFFFFFF, 0, ""},
    {"View2", 320, 48, Kind::Fade, Glyph::None, 0xFFFFFF, 1, ""},
    {"preferences", 64, 64, Kind::Badge, Glyph::Recover, Blue, 0, ""},

    // Sector-range bar textures
    {"background", 8, 8, Kind::Pattern, Glyph::None, 0xA8B2BD, 0, ""},
    {"mainground", 8, 8, Kind::Pattern, Glyph::None, Blue, 0, ""},
    {"drag", 10, 16, Kind::Pattern, Glyph::None, 0xF7F9FB, 1, ""},

    // Backup list devices
    {"IPone", 32, 32, Kind::Device, Glyph::Phone, Slate, 0, ""},
    {"ipodtouch", 32, 32, Kind::Device, Glyph::Player, Slate, 0, ""},
    {"ipad", 32, 32, Kind::Device, Glyph::Tablet, Slate, 0, ""},
    {"IPoneEncryption", 32, 32, Kind::Device, Glyph::Phone, Slate, 1, ""},
    {"iPodtouchEncryption", 32, 32, Kind::Device, Glyph::Player, Slate, 1, ""},
    {"IPadEncryption", 32, 32, Kind::Device, Glyph::Tablet, Slate, 1, ""},
    {"iPhoneUncom", 32, 32, Kind::Device, Glyph::Phone, Slate, 2, ""},
    {"iPodUncom", 32, 32, Kind::Device, Glyph::Player, Slate, 2, ""},
    {"iPadUncom", 32, 32, Kind::Device, Glyph::Tablet, Slate, 2, ""},
    {"unkonwDevice", 32, 32, Kind::Device, Glyph::Phone, Grey, 3, ""},

    // Drives and the busy animation of the disk pages
    {"partitionImg", 32, 32, Kind::Disk, Glyph::Partition, Slate, 0, ""},
    {"externDisk", 32, 32, Kind::Disk, Glyph::Disk, Orange, 0, ""},
    {"backDisk", 82, 50, Kind::Backdrop, Glyph::None, 0xE4E9EE, 0, ""},
    {"flashDisk", 40, 40, Kind::Badge, Glyph::Flash, Slate, 0, ""},
    {"flashimg", 20, 20, Kind::Badge, Glyph::Pin, Red, 0, ""},

    // Check boxes: file-type groups and deleted-file folders
    {"rootunselect", 16, 16, Kind::CheckBox, Glyph::None, Blue, 0, ""},
    {"rootFileSelected", 16, 16, Kind::CheckBox, Glyph::None, Blue, 1, ""},
    {"rootSelectedSome", 16, 16, Kind::CheckBox, Glyph::None, Blue, 2, ""},
    {"unselected.png", 36, 16, Kind::CheckIcon, Glyph::Folder, Yellow, 0, ""},
    {"selected.png", 36, 16, Kind::CheckIcon, Glyph::Folder, Yellow, 1, ""},
    {"selectedSome.png", 36, 16, Kind::CheckIcon, Glyph::Folder, Yellow, 2, ""},
    {"folderIcon", 16, 16, Kind::Template, Glyph::Folder, Yellow, 0, ""},

    // Backup categories and roots, by check state
    {"IPadUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Tablet, Slate, 0, ""},
    {"IPadSelected.png", 36, 16, Kind::CheckIcon, Glyph::Tablet, Slate, 1, ""},
    {"IPadPar.png", 36, 16, Kind::CheckIcon, Glyph::Tablet, Slate, 2, ""},
    {"IPoneUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Phone, Slate, 0, ""},
    {"IPoneSelected.png", 36, 16, Kind::CheckIcon, Glyph::Phone, Slate, 1, ""},
    {"IPonePar.png", 36, 16, Kind::CheckIcon, Glyph::Phone, Slate, 2, ""},
    {"ITouchUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Player, Slate, 0, ""},
    {"ITouchSelected.png", 36, 16, Kind::CheckIcon, Glyph::Player, Slate, 1, ""},
    {"ITouchPar.png", 36, 16, Kind::CheckIcon, Glyph::Player, Slate, 2, ""},
    {"CameraRollUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Camera, Orange, 0, ""},
    {"CameraRollSelected.png", 36, 16, Kind::CheckIcon, Glyph::Camera, Orange, 1, ""},
    {"CameraRollPar.png", 36, 16, Kind::CheckIcon, Glyph::Camera, Orange, 2, ""},
    {"PhotoStreamUnSelectd.png", 36, 16, Kind::CheckIcon, Glyph::Cloud, Sky, 0, ""},
    {"PhotoStreamSelected.png", 36, 16, Kind::CheckIcon, Glyph::Cloud, Sky, 1, ""},
    {"PhotoStreamPar.png", 36, 16, Kind::CheckIcon, Glyph::Cloud, Sky, 2, ""},
    {"ContactsUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Contact, Brown, 0, ""},
    {"ContactsSelected.png", 36, 16, Kind::CheckIcon, Glyph::Contact, Brown, 1, ""},
    {"ContactsPar.png", 36, 16, Kind::CheckIcon, Glyph::Contact, Brown, 2, ""},
    {"MessagesUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Message, Green, 0, ""},
    {"MessagesSelected.png", 36, 16, Kind::CheckIcon, Glyph::Message, Green, 1, ""},
    {"MessagesPar.png", 36, 16, Kind::CheckIcon, Glyph::Message, Green, 2, ""},
    {"MessageAttUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Attachment, Teal, 0, ""},
    {"MessageAttSelected.png", 36, 16, Kind::CheckIcon, Glyph::Attachment, Teal, 1, ""},
    {"MessageAttPar.png", 36, 16, Kind::CheckIcon, Glyph::Attachment, Teal, 2, ""},
    {"CallHistoryUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Call, Green, 0, ""},
    {"CallHistorySelected.png", 36, 16, Kind::CheckIcon, Glyph::Call, Green, 1, ""},
    {"CallHistoryPar.png", 36, 16, Kind::CheckIcon, Glyph::Call, Green, 2, ""},
    {"CalemderUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Calendar, Red, 0, ""},
    {"CalemderSeleceted.png", 36, 16, Kind::CheckIcon, Glyph::Calendar, Red, 1, ""},
    {"CalemderPar.png", 36, 16, Kind::CheckIcon, Glyph::Calendar, Red, 2, ""},
    {"NotesUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Note, Yellow, 0, ""},
    {"NotesSelected.png", 36, 16, Kind::CheckIcon, Glyph::Note, Yellow, 1, ""},
    {"NotesPar.png", 36, 16, Kind::CheckIcon, Glyph::Note, Yellow, 2, ""},
    {"RemindersUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Reminder, Orange, 0, ""},
    {"RemindersSelected.png", 36, 16, Kind::CheckIcon, Glyph::Reminder, Orange, 1, ""},
    {"RemindersPar.png", 36, 16, Kind::CheckIcon, Glyph::Reminder, Orange, 2, ""},
    {"VoiceMemoUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Microphone, Indigo, 0, ""},
    {"VoiceMemoSelected.png", 36, 16, Kind::CheckIcon, Glyph::Microphone, Indigo, 1, ""},
    {"VoiceMemoPar.png", 36, 16, Kind::CheckIcon, Glyph::Microphone, Indigo, 2, ""},
    {"VoiceMailUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Voicemail, Purple, 0, ""},
    {"VoiceMailSelected.png", 36, 16, Kind::CheckIcon, Glyph::Voicemail, Purple, 1, ""},
    {"VoiceMailPar.png", 36, 16, Kind::CheckIcon, Glyph::Voicemail, Purple, 2, ""},
    {"BookmarkUnSelected.png", 36, 16, Kind::CheckIcon, Glyph::Bookmark, Blue, 0, ""},
    {"BookmarkSelected.png", 36, 16, Kind::CheckIcon, Glyph::Bookmark, Blue, 1, ""},
    {"BookmarkPar.png", 36, 16, Kind::CheckIcon, Glyph::Bookmark, Blue, 2, ""},

    // File types of a raw scan and of suffix folders, by check state
    {"un_picture", 36, 16, Kind::CheckIcon, Glyph::Picture, Orange, 0, ""},
    {"m_picture", 36, 16, Kind::CheckIcon, Glyph::Picture, Orange, 1, ""},
    {"photoFile_someSelected", 36, 16, Kind::CheckIcon, Glyph::Picture, Orange, 2, ""},
    {"un_fileDocu", 36, 16, Kind::CheckIcon, Glyph::Document, Blue, 0, ""},
    {"m_fileDocu", 36, 16, Kind::CheckIcon, Glyph::Document, Blue, 1, ""},
    {"doucFile_someSelected", 36, 16, Kind::CheckIcon, Glyph::Document, Blue, 2, ""},
    {"un_filemusic", 36, 16, Kind::CheckIcon, Glyph::Music, Pink, 0, ""},
    {"m_filemusic", 36, 16, Kind::CheckIcon, Glyph::Music, Pink, 1, ""},
    {"musicFile_someSelected", 36, 16, Kind::CheckIcon, Glyph::Music, Pink, 2, ""},
    {"un_fileVedio", 36, 16, Kind::CheckIcon, Glyph::Film, Purple, 0, ""},
    {"m_fileVedio", 36, 16, Kind::CheckIcon, Glyph::Film, Purple, 1, ""},
    {"movFile_someSelected", 36, 16, Kind::CheckIcon, Glyph::Film, Purple, 2, ""},
    {"un_fileArch", 36, 16, Kind::CheckIcon, Glyph::Archive, Brown, 0, ""},
    {"m_fileArch", 36, 16, Kind::CheckIcon, Glyph::Archive, Brown, 1, ""},
    {"archFile_someSelected", 36, 16, Kind::CheckIcon, Glyph::Archive, Brown, 2, ""},
    {"mailunSelected", 36, 16, Kind::CheckIcon, Glyph::Mail, Teal, 0, ""},
    {"mailSelected", 36, 16, Kind::CheckIcon, Glyph::Mail, Teal, 1, ""},
    {"mailFile_someSelected", 36, 16, Kind::CheckIcon, Glyph::Mail, Teal, 2, ""},

    // Kind folders of a raw scan (Photo, Document, Audio, Video, Archive, Email), by check state
    {"un_photo", 36, 16, Kind::CheckIcon, Glyph::Folder, Orange, 0, ""},
    {"m_Photo", 36, 16, Kind::CheckIcon, Glyph::Folder, Orange, 1, ""},
    {"photo_someSelected", 36, 16, Kind::CheckIcon, Glyph::Folder, Orange, 2, ""},
    {"un_Docu", 36, 16, Kind::CheckIcon, Glyph::Folder, Blue, 0, ""},
    {"m_Docu", 36, 16, Kind::CheckIcon, Glyph::Folder, Blue, 1, ""},
    {"Docu_someSelected", 36, 16, Kind::CheckIcon, Glyph::Folder, Blue, 2, ""},
    {"un_music", 36, 16, Kind::CheckIcon, Glyph::Folder, Pink, 0, ""},
    {"m_music", 36, 16, Kind::CheckIcon, Glyph::Folder, Pink, 1, ""},
    {"Music_someSelected", 36, 16, Kind::CheckIcon, Glyph::Folder, Pink, 2, ""},
    {"un_Video", 36, 16, Kind::CheckIcon, Glyph::Folder, Purple, 0, ""},
    {"m_Video", 36, 16, Kind::CheckIcon, Glyph::Folder, Purple, 1, ""},
    {"Mov_someSelected", 36, 16, Kind::CheckIcon, Glyph::Folder, Purple, 2, ""},
    {"un_Arch", 36, 16, Kind::CheckIcon, Glyph::Folder, Brown, 0, ""},
    {"m_Arch", 36, 16, Kind::CheckIcon, Glyph::Folder, Brown, 1, ""},
    {"Arch_someSelected", 36, 16, Kind::CheckIcon, Glyph::Folder, Brown, 2, ""},
    {"mail_unSelected", 36, 16, Kind::CheckIcon, Glyph::Folder, Teal, 0, ""},
    {"mail_Selected", 36, 16, Kind::CheckIcon, Glyph::Folder, Teal, 1, ""},
    {"Mail_someSelected", 36, 16, Kind::CheckIcon, Glyph::Folder, Teal, 2, ""},

    // Preview placeholders
    {"sizeBig", 80, 60, Kind::Preview, Glyph::Exclamation, Orange, 0, "Too large"},
    {"NoPreview", 80, 60, Kind::Preview, Glyph::Picture, Grey, 0, "No preview"},
    {"NoTypePreview", 160, 120, Kind::Preview, Glyph::Document, Grey, 0, "No preview"},
    {"init", 240, 180, Kind::Preview, Glyph::Magnifier, Blue, 0, ""},
    {"Log", 128, 128, Kind::Preview, Glyph::Folder, Yellow, 0, ""},
    {"movImg", 160, 120, Kind::Preview, Glyph::Film, Purple, 0, ""},
    {"ContactFace", 64, 64, Kind::Badge, Glyph::Contact, Grey, 0, ""},
    {"sendFail", 16, 16, Kind::Badge, Glyph::Exclamation, Red, 0, ""},
    // Validity of a found disk file, drawn in the results list.
    {"good", 14, 14, Kind::Badge, Glyph::None, Green, 0, ""},
    {"average", 14, 14, Kind::Badge, Glyph::Minus, Yellow, 0, ""},
    {"poor", 14, 14, Kind::Badge, Glyph::Exclamation, Red, 0, ""},
    {"NSAddTemplate", 12, 12, Kind::Template, Glyph::Plus, 0x333333, 0, ""},
    {"NSRemoveTemplate", 12, 12, Kind::Template, Glyph::Minus, 0x333333, 0, ""},

    // Chat bubbles: received (wide column left), text messages and iMessages (wide column right)
    {"3topl", 20, 17, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, TopL, ""},
    {"3top", 8, 17, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, Top, ""},
    {"3topr", 16, 17, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, TopR, ""},
    {"3centerl", 20, 8, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, CenterL, ""},
    {"3center", 8, 8, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, Center, ""},
    {"3centerr", 16, 8, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, CenterR, ""},
    {"3bottoml", 20, 16, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, BottomL, ""},
    {"3bottom", 8, 16, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, Bottom, ""},
    {"3bottomr", 16, 16, Kind::BubbleReceived, Glyph::None, 0xE5E7EA, BottomR, ""},
    {"topl", 17, 17, Kind::BubbleSent, Glyph::None, 0x7ED68A, TopL, ""},
    {"top", 8, 17, Kind::BubbleSent, Glyph::None, 0x7ED68A, Top, ""},
    {"topr", 20, 17, Kind::BubbleSent, Glyph::None, 0x7ED68A, TopR, ""},
    {"centerl", 16, 8, Kind::BubbleSent, Glyph::None, 0x7ED68A, CenterL, ""},
    {"center", 8, 8, Kind::BubbleSent, Glyph::None, 0x7ED68A, Center, ""},
    {"centerr", 20, 8, Kind::BubbleSent, Glyph::None, 0x7ED68A, CenterR, ""},
    {"bottoml", 17, 16, Kind::BubbleSent, Glyph::None, 0x7ED68A, BottomL, ""},
    {"bottom", 8, 16, Kind::BubbleSent, Glyph::None, 0x7ED68A, Bottom, ""},
    {"bottomr", 20, 16, Kind::BubbleSent, Glyph::None, 0x7ED68A, BottomR, ""},
    {"2topl", 17, 17, Kind::BubbleSent, Glyph::None, 0x6AADF2, TopL, ""},
    {"2top", 8, 17, Kind::BubbleSent, Glyph::None, 0x6AADF2, Top, ""},
    {"2topr", 20, 17, Kind::BubbleSent, Glyph::None, 0x6AADF2, TopR, ""},
    {"2centerl", 16, 8, Kind::BubbleSent, Glyph::None, 0x6AADF2, CenterL, ""},
    {"2center", 8, 8, Kind::BubbleSent, Glyph::None, 0x6AADF2, Center, ""},
    {"2centerr", 20, 8, Kind::BubbleSent, Glyph::None, 0x6AADF2, CenterR, ""},
    {"2bottoml", 17, 16, Kind::BubbleSent, Glyph::None, 0x6AADF2, BottomL, ""},
    {"2bottom", 8, 16, Kind::BubbleSent, Glyph::None, 0x6AADF2, Bottom, ""},
    {"2bottomr", 20, 16, Kind::BubbleSent, Glyph::None, 0x6AADF2, BottomR, ""},
};

// The file of a name in Contents/Resources: names the code spells with ".png" keep it.
inline std::string fileName(const Entry &e)
{
    std::string_view name(e.name);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png")
        return std::string(name);
    return std::string(name) + ".png";
}

} // namespace ImageTable
