#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "platform/db/Encadeamento.h"

#include <QList>

// A sale written under a provisional launch number takes its number in the last write before the
// COMMIT: these statements carry the number (read as :valor, zv::db::encadeia) into the launch
// `provisoria`, its items, its cash rows, its instalments, whose documents become
// "<number>-k/n" cut to their last 10 characters (n = `parcelas`), and the items of the launch in
// the receipt `nrRecibo` (none when 0), whose document is the first instalment's.
namespace zv::dominio::documentos {

QList<zv::db::Elo> numeraVenda(const TChaveDocumento& provisoria, int parcelas, int nrRecibo);

} // namespace zv::dominio::documentos
