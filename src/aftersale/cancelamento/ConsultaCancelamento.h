#pragma once
#include "aftersale/cancelamento/TiposCancelamento.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The cancellation screen's reads: its person lists and the look-up of the typed document.
namespace zv::posvenda {

struct PessoaLista {
    int cdPessoa = 0;
    QString nmPessoa;
    QString ser;
    // The list's text: name, " | ", code.
    QString texto() const { return nmPessoa + QStringLiteral(" | ") + QString::number(cdPessoa); }
};

enum class ListaPessoas { Geral, Devedores, Credores, Operadores, Funcionarios };
QList<PessoaLista> listaPessoas(const QSqlDatabase& db, ListaPessoas lista);
// The caption of the role label for a person's role ("CLIENTE", ...); empty for other roles.
QString papelDaPessoa(const QString& ser);

// The document found by the look-up of the number field.
struct DocumentoConsultado {
    enum class Situacao { SemConsulta, Encontrado, NaoEncontrado, EmitidoPelaLoja, Ambiguo };
    Situacao situacao = Situacao::SemConsulta;
    int cdPessoa = 0;     // the document's own person
    QString nmPessoa;
    QString ser;
    zv::Currency valor;
    bool propria = false; // issued by the store
    QString dsStatus;
    QString vinculadas;   // numbers of linked launches, each followed by " | "
};

// The numbers, each followed by " | ", of the orders of the person linked to an invoice
// (`pedidos` true) or of the invoices an order of the person is linked to.
QString pedidosDaNota(const QSqlDatabase& db, const QString& numero, int cdPessoa);
QString notasDoPedido(const QSqlDatabase& db, const QString& numero, int cdPessoa);

// Looks the typed number up for the chosen kind (the launch, pre-sale, receipt or withdrawal),
// narrowed by the emission date and the person code when they were asked for. Messages are the
// caller's. The person is always the looked-up document's own, read from the person registry,
// whether or not the current person list holds it.
DocumentoConsultado consultaDocumento(const QSqlDatabase& db, Grupo grupo, int item, const QString& numero,
                                      const QDate& dataEmissao = {}, int cdPessoa = 0);

} // namespace zv::posvenda
