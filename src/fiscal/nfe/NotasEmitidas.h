#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

// The NF-e and NFC-e the program issued: the launches that carry an access key.
namespace zv::fiscal {

struct NotaEmitida {
    QString lancamento;
    QDate emissao;
    QString modelo;
    QString serie;
    QString pessoa;
    zv::Currency valor;
    QString chave;
    QString protocolo;
    bool cancelada = false;
};

// "Cancelada", "Autorizada" (with a protocol) or "Pendente" (issued, not yet authorised).
QString situacaoNota(const NotaEmitida& nota);

// The launches with an access key issued from `de` to `ate` (whole days), by date and number;
// `soPendentes`: only those without an authorisation protocol and not cancelled (issued in
// contingency and still to be sent).
std::vector<NotaEmitida> notasEmitidas(const QSqlDatabase& db, const QDate& de, const QDate& ate, bool soPendentes);

} // namespace zv::fiscal
