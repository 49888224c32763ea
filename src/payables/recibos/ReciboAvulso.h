#pragma once
#include "payables/recibos/TextoRecibo40.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The receipt screen's rules without widgets: the store's values, the person entries, the issue
// of a free receipt, the load of a stored receipt for reprint with its payment data and direction,
// the receipt's sentence and its 40-column text.
namespace zv::pagar {

// The store as the receipt prints it (Configuracao).
struct LojaRecibo {
    QString nome, documento, endereco, cidade; // documento "CNPJ: … I.E.: …", cidade followed by ","
};
LojaRecibo leLojaRecibo(const QSqlDatabase& db);

// The person list of the customer and signer boxes: name and code, ordered by name.
QString sqlPessoasRecibo();

// A "name | code" entry of a person box (a typed name has no code).
struct EntradaPessoa {
    QString nome;
    int codigo = 0;
    bool temCodigo = false;
};
EntradaPessoa leEntradaPessoa(const QString& texto);
// A name typed without its code names the registered person of that name, as every look-up of a
// stored name: the exact name first, else one alike but for case and accents, the smallest code of
// several. The entry is left without a code when no person has the name.
void identificaPessoa(const QSqlDatabase& db, EntradaPessoa& e);
// The name the receipt prints for an entry: with a code, the person's own registered name (a name
// edited beside a code does not print over that person's receipt), empty when no person has the
// code; a typed name without a code as typed.
QString nomeDaEntrada(const EntradaPessoa& e);
// Whether exactly one person has the code.
bool pessoaUnicaRecibo(const QSqlDatabase& db, int cdPessoa);

// A free receipt to store.
struct NovoRecibo {
    int cdPessoa = 0;
    QDate data;
    QString assinante; // the signer entry ("name | code"; without a code the store, code 1)
    zv::Currency valor;
    QString referencia;
};
// Stores the receipt and its one item in one transaction and answers its number. Installations
// listed in Quillon.ini [RECIBO] NumeroPeloOrcamento take the number from the quote counter
// (Sequencial.nrOrcamento) instead and store no receipt row. Throws on failure (nothing written).
QString gravaReciboAvulso(const QSqlDatabase& db, const NovoRecibo& recibo);
bool reciboPeloContadorOrcamento();
// Installations listed in Quillon.ini [RECIBO] SegundaVia are offered a second copy of the text receipt.
bool reciboAvulsoSegundaVia();

// "Recebi(emos) de(a) <name>, a importância líquida …" with or without the reference text.
QString sentencaRecibo(const QString& nome, const QString& referencia);
// The store paid: the supplier acknowledges the store's payment.
QString sentencaPagamento(const QString& loja);

// A stored receipt as the reprint shows it.
struct ReciboCarregado {
    bool achado = false;
    zv::Currency valor;
    QString referencia;
    QString cliente;   // "name|code"
    int cdPessoa = 0;
    QString razao;     // the customer's legal name (companies), else empty
    QDate data;
    QString assinante; // "name|code" of a stored signer; empty: the store signs
};
ReciboCarregado carregaRecibo(const QSqlDatabase& db, int nrRecibo);

// The cash rows of a receipt: the person they belong to, the note of the first instalment and one
// text per means of payment.
struct PagamentoRecibo {
    bool temCaixa = false;
    int cdPessoa = 0;
    QString observacao;
    QStringList meios; // "<means>: R$ 0.00"
    QString direcao;   // dsDeb_Cred of the first row: "D" the store paid
};
PagamentoRecibo pagamentoRecibo(const QSqlDatabase& db, int nrRecibo);

// The balance printed on a reprint: the payables of a receipt of money paid, the receivables otherwise.
zv::Currency saldoAtualRecibo(const QSqlDatabase& db, const PagamentoRecibo& pagamento);

// What the 40-column text of the receipt screen prints.
struct TextoReciboAvulso {
    QString cabecalho;
    QString numero, data;
    zv::Currency valor;
    QString sentenca;
    QString observacao;
    QStringList pagamentos; // empty: a free receipt ("Dinheiro" with the amount)
    QList<ItemRecibo40> itens;
    QString usuario;        // the user's line
};
QStringList linhasReciboAvulso40(const TextoReciboAvulso& t);

} // namespace zv::pagar
