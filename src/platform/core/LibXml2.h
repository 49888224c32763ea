#pragma once
// libxml2, loaded on first use instead of linked into the program: only the fiscal documents (their
// signatures, the authorities' answers) are read with it. The sources that call it include this
// header for libxml2's types and constants and call its functions through the table `funcoes()`;
// a call that bypasses the table fails to link, as the program links no libxml2.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlstring.h>

#include <QByteArray>
#include <QString>

// The libxml2 functions the program calls.
#define ZV_FUNCOES_LIBXML2(F) \
    F(xmlAddChild) \
    F(xmlAddID) \
    F(xmlBufferContent) \
    F(xmlBufferCreate) \
    F(xmlBufferFree) \
    F(xmlBufferLength) \
    F(xmlCtxtReadMemory) \
    F(xmlDocCopyNode) \
    F(xmlDocGetRootElement) \
    F(xmlDocSetRootElement) \
    F(xmlFreeDoc) \
    F(xmlFreeParserCtxt) \
    F(xmlGetID) \
    F(xmlHasProp) \
    F(xmlInitParser) \
    F(xmlNewDoc) \
    F(xmlNewParserCtxt) \
    F(xmlNodeDump) \
    F(xmlNodeGetContent) \
    F(xmlNodeListGetString) \
    F(xmlReadMemory) \
    F(xmlReconciliateNs) \
    F(xmlStopParser) \
    F(xmlStrEqual)

namespace zv::libxml2 {

struct Funcoes {
#define ZV_PONTEIRO(f) decltype(&::f) f = nullptr;
    ZV_FUNCOES_LIBXML2(ZV_PONTEIRO)
#undef ZV_PONTEIRO
    // libxml2's xmlFree is a variable holding the function that frees what the library allocated:
    // its address is resolved and the function read from it at each call (see libera).
    xmlFreeFunc* xmlFree = nullptr;
    QString erro; // empty when loaded
};

// The table, libxml2 loaded on the first call (once per process, safe from any thread). Throws
// zv::Erro when the library or one of its functions is missing.
const Funcoes& funcoes();

// xmlFree(p): frees a text or buffer the library allocated.
inline void libera(void* p) { (*funcoes().xmlFree)(p); }

// The node `no` of `doc` written out as XML, unindented (the whole document: its root).
QByteArray despeja(xmlDoc* doc, xmlNode* no);
inline QByteArray serializa(xmlDoc* doc) { return despeja(doc, funcoes().xmlDocGetRootElement(doc)); }

} // namespace zv::libxml2
