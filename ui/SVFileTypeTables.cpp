/*
 * Holds the suffix lists that sort files into kinds, and the one lookup that searches them. A
 * caller picks a table and passes a suffix without its dot; findSuffixInTable walks the entries in
 * order, comparing through equalsIgnoringAsciiCase, until one matches or the closing empty text is
 * reached. The tables overlap, PDF for example being both a document and a preview suffix, so a
 * match in one does not rule out another.
 */
#include "ui/SVFileTypeTables.h"

// Namespace-scope constants are private to their file by default; the extern declarations in the
// included header make these tables linkable from elsewhere. An entry inserted before AVI (index
// 6) shifts the index of AVI and of everything after it.
const char *const allViedoType[] = {
    "3G2", "3GP", "AIF", "ANM", "ASF", "ASX", "AVI", "AVS", "CLK", "CPI", "DIVX", "DMSM",
    "DREAM", "DVDMEDIA", "DVM", "DVR-MS", "DXR", "F4V", "FBR", "FLA", "FLV", "HDMOV", "M2P",
    "M2TS", "M4P", "M4V", "MKV", "MOD", "MOI", "MOV", "MP4", "MPE", "MPEG", "MPG", "MXF", "OGM",
    "PSH", "QT", "QTM", "RCPROJECT", "RM", "RMVB", "SCM", "SMIL", "SMJPEG", "SRT", "STX", "SWF",
    "TIX", "TS", "VOB", "VRO", "WMV", "WTV", "XVID", "YUV", "",
};

const char *const allDocumentType[] = {
    "123", "12M", "1ST", "3DA", "3TF", "3WS", "ABD", "ADX", "AMI", "APP", "C", "CAS", "CBK",
    "CLA", "CLS", "CLY", "CPP", "CWK", "DOC", "DOCX", "DOT", "EPS", "ETP", "FB2", "FM3", "FMT",
    "GHO", "H", "INDT", "JOB", "KEY", "LIT", "LOG", "LWP", "M", "MCD", "MDZ", "MM", "MPT",
    "NUMBERS", "ODP", "ODT", "ONE", "OTP", "PAGES", "PDF", "Plist", "PMD", "POT", "POTX", "PPS",
    "PPSX", "PPT", "PPTX", "PRZ", "PS", "PUB", "PWI", "PYC", "PYD", "QBB", "QDF", "QSD", "QXP",
    "RESX", "RTF", "SCPT", "SDW", "SDY", "SIG", "SLN", "SUO", "SXC", "SXD", "SXI", "SXW", "TOC",
    "TXT", "VBP", "VRD", "VSD", "VSS", "VST", "WFA", "WK1", "WK3", "WK4", "WP6", "WPD", "WPS",
    "WRI", "XLS", "XLSX", "XLT", "",
};

// Upper and lower case entries mix here, which works because the comparison folds the table side
// as well as the argument.
const char *const previewType[] = {
    "ICNS", "BMP", "NEF", "CRW", "CR2", "ORF", "SR2", "DCR", "RAF", "MRW", "PNG", "TIF", "TIFF",
    "GIF", "JPG", "PSD", "CTG", "PDF", "HTML", "HTM", "ZIP", "RAW", "ERF", "DNG", "DWG", "ARW",
    "WMF", "AIF", "AIFF", "M4A", "MP3", "WAV", "WMA", "MID", "MIDI", "OGG", "AAC", "AVI", "MOV",
    "MP4", "M4V", "3GP", "3G2", "WMV", "ASF", "FLV", "SWF", "MPG", "RM", "RMVB", "keys",
    "numbers", "pages", "ppt", "pptx", "xls", "xlsx", "doc", "docx", "rtf", "plist", "emlx", "",
};

const char *const allAudioType[] = {
    "RAM", "RFL", "RMI", "RNS", "RPS", "SIB", "SND", "VPM", "WAV", "WMA", "",
};

const char *const allArchiveType[] = {
    "7Z", "ACE", "ALZ", "ARC", "ARJ", "BZ", "Bzip", "CAB", "DBS", "DEB", "DMG", "GZ", "JAR",
    "KRYPTER", "LZA", "LZH", "MSI", "PF", "PKG", "PUP", "RAR", "RPM", "SEA", "SFX", "SIT",
    "SITX", "SOR", "TAR", "TGZ", "WAR", "ZIP", "ZIPX", "ZOO", "",
};

const char *const allEmailType[] = {
    "DBX", "DCI", "EML", "EMLX", "MAIL", "MBX", "MSG", "OEB", "PST", "WAB", "",
};

// CDR and DCR are listed twice. The scan stops at the first, so "cdr" gives 14 and never 15, yet
// the second copy still counts in later positions.
const char *const allImageType[] = {
    "3DM", "3DMF", "3DS", "ABM", "AFX", "AI", "ANI", "ART", "ARW", "BLD", "BLEND", "BMP", "BOO",
    "BR5", "CDR", "CDR", "CDT", "CGM", "CIFF", "CLP", "CMX", "CONT", "CPT", "CR2", "CRW", "CUR",
    "CVX", "DCM", "DCR", "DCR", "DIB", "DNG", "DRW", "DS4", "DSC", "DT2", "DWF", "DWG", "EMF",
    "EMZ", "ERF", "FH8", "FLC", "FOV", "FPF", "FPX", "FUJI", "FXG", "GIF", "HDP", "HPI", "ICNS",
    "ICO", "IDML", "IFF", "IMG", "INDD", "INX", "IPX", "ISD", "ITC2", "IV", "JP2", "JPEG",
    "JPG", "JPX", "K25", "KDC", "LBM", "MA", "MAX", "MB", "MDI", "MDL", "MDX", "MINO", "MNG",
    "MOS", "MRW", "MSP", "NCR", "NEF", "OBJ", "ORF", "PAL", "PAT", "PBM", "PCS", "PCT", "PCX",
    "PEF", "PGM", "PIC", "PICT", "PICTCLIPPING", "PNG", "PPM", "PSD", "PSP", "PSPIMGE", "PTX",
    "PXN", "QXD", "RAF", "RAS", "RAW", "RELS", "RGB", "RLE", "RTD", "SCT", "SHP", "SKF", "SKP",
    "SR2", "SRF", "STP", "SVG", "SVGZ", "TEX", "TGA", "THM", "TIF", "TIFF", "VWX", "WB1", "WBC",
    "WBD", "WBMP", "WBZ", "WEBP", "WMF", "WP", "WPG", "X3F", "XBM", "XCF", "XPM", "XPS", "",
};

// Folds only a to z, whatever the locale; digits and bytes outside ASCII must match exactly.
static bool equalsIgnoringAsciiCase(const char *a, const char *b)
{
    for (; *a && *b; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'a' && x <= 'z')
            x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = char(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    // At least one text has ended, so this holds only if both did: "MP" against "MP4" fails here.
    return *a == *b;
}

int findSuffixInTable(const char *const table[], const char *suffix)
{
    if (!suffix)
        return -1;
    // The empty text ends the scan before it is compared, so an empty suffix gives -1 and an entry
    // placed after it would never be found.
    for (int i = 0; table[i][0] != '\0'; ++i) {
        if (equalsIgnoringAsciiCase(table[i], suffix))
            return i;
    }
    return -1;
}
