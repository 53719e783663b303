"""The light tile every item picture sits on."""

from svg import ITEM_BG, ITEM_HALO, circle, document, rect

ITEM_VIEW = 256


def item_document(body, defs=""):
    tile = rect(0, 0, ITEM_VIEW, ITEM_VIEW, ITEM_BG, 0) + circle(128, 132, 116, ITEM_HALO, 0)
    return document(ITEM_VIEW, ITEM_VIEW, tile + body, defs)
