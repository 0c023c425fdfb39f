#pragma once

// Page index: tab order, Tools menu order and every per-page table follow it.
enum ToolPage {
    PageLocalInfo = 0,
    PagePing,
    PageTrace,
    PageLookup,
    PageFinger,
    PageWhois,
    PageDaytime,
    PageTime,
    PageScanner,
    PageServices,
    PageCount
};
