#pragma once
#include "receivables/contas/ParcelasConta.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The look-ups of the receivables screen, without widgets: its combo lists, the settings it reads
// and the instalments of the document shown.
namespace zv::receber {

struct ItemPessoa {
    int codigo = 0;
    QString nome;
    QString ser;
    QString ativo;
    QString uf;
};

// Debtors: persons of kinds "C" and "I" with an address (only active ones when asked), by name.
QList<ItemPessoa> devedores(const QSqlDatabase& db, bool soAtivos);
// Cards: persons of kind `ser` ("T", or "Y" when the card option is off) with an address.
QList<ItemPessoa> cartoes(const QSqlDatabase& db, const QString& ser);
// Salesmen (kind "U"), by name.
QList<ItemPessoa> funcionarios(const QSqlDatabase& db, bool soAtivos);

struct ItemCodigo {
    int codigo = 0;
    QString descricao;
};
// Receivable cost centres (kind "C") for the list filter, by description.
QList<ItemCodigo> centrosCustoReceber(const QSqlDatabase& db);
// Collection types, by description.
QList<ItemCodigo> tiposCobranca(const QSqlDatabase& db);

struct ConfiguracaoReceber {
    QString cartao;      // the first four characters of the setting ocultaCartaoReceber
    double jurosDia = 0; // nrJurosDia
    int diasCarencia = 0; // dsDiasAtrazo
    bool bloqueiaNFe = false; // the store generates the fiscal EFD or SINTEGRA
};
ConfiguracaoReceber leConfiguracao(const QSqlDatabase& db);

// Whether the person is a card (has a Cartao row).
bool EhCartao(const QSqlDatabase& db, int cdPessoa);
QString nomePessoa(const QSqlDatabase& db, int cdPessoa);
// The customer of a card document (its cdPessoa) found by the launch, status and card.
QVariant DevedorDoCartao(const QSqlDatabase& db, const QString& dsLancamento, const QString& dsStatus, int cartao);

// The instalments of the document shown, by due date, as grid rows; `pessoaBaixa` receives the
// person of the instalments (the customer, also when the card owes them). With `convenio` the
// document is found by its card, otherwise by its person.
QList<zv::contas::LinhaParcela> parcelasDocumento(const QSqlDatabase& db, const QString& dsLancamento,
                                                  const QString& dsStatus, int pessoa, bool convenio,
                                                  int* pessoaBaixa);

} // namespace zv::receber
