#pragma once

// Suffix tables of the found-file kinds. Each ends with an empty text; the index of an entry
// is its position. Lookups ignore ASCII case.
extern const char *const allViedoType[];
extern const char *const allDocumentType[];
extern const char *const previewType[];
extern const char *const allAudioType[];
extern const char *const allArchiveType[];
extern const char *const allEmailType[];
extern const char *const allImageType[];

// Index of suffix in table, -1 when suffix is null or absent.
int findSuffixInTable(const char *const table[], const char *suffix);
