/*
 * Defines the saved master block and registers how it is emptied again.
 */
#include "rf/engine/modRFSubs.h"

#include "platform/globals.h"

RF_Block Saved_Master_RF_Block;

static const GlobalReset reset_saved_master([] { Saved_Master_RF_Block = RF_Block{}; });
