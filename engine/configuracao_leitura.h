#pragma once

// Whether the settings file lets a large table of postings be read in stretches by several
// attachments at once: [QUELVAR] LeituraEmTrechos, "S" (the default) or "N". A site whose
// server limits the attachments of a user, or a test of what the stretches gain, says "N".
bool LeituraEmTrechosConfigurada();
