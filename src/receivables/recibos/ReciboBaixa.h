#pragma once
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TFrmRel_Recibo;

// The receipt of a committed settlement, without widgets: the graphic receipt's texts (filled into
// TFrmRel_Recibo) and the 40-column text receipt of the counter printer. Which one an installation
// prints, and whether it is asked for a second copy, are Quillon.ini settings of installation
// flags (Campo_19): [RECEBER] ReciboTexto and ReciboSegundaVia, empty by default (graphic receipt).
namespace zv::receber {

struct DadosReciboBaixa {
    bool receber = true;            // receivable ("Devedor") or payable ("Credor")
    int cdPessoa = 0;               // the settlement's person
    QString nmPessoa;
    QString nomeTela;               // first field of the opening screen's person box
    QString codigoTela;             // the opening screen's person code
    QString dsLancamentoTela;       // the opening screen's launch
    bool somenteLancamento = false; // only that launch was settled
    QString nrRecibo;
    QString obsQuitacaoParcial;
    QDate dtBaixa;
    QString observacao;
    zv::Currency valorBaixa;        // amount settled, without the addition
    zv::Currency acrescimo;         // the settlement's addition
    zv::Currency totalListado;      // sum of every listed balance
    zv::Currency totalSelecao;      // sum of the ticked balances
    zv::Currency valorSelecao;      // the selection value (after a discount)
    bool modoDesconto = false;
    bool imprimeRestante = true;
    zv::Currency dinheiro, chequeVista, chequePrazo, deposito, credito, cartao, boleto, transferencia, pix;
};

// The person's remaining balance on one side: every open instalment of a document without a card,
// not a customer credit and not cancelled, of the person's payables (a launch of a payable cost
// type, kind "D", or a launch of status "A") or of the receivables (every other launch). What the
// store owes a person is never added to what he owes it.
enum class LadoSaldo { Receber, Pagar };
zv::Currency saldoDevedor(const QSqlDatabase& db, int cdPessoa, LadoSaldo lado = LadoSaldo::Receber);
// The items of a receipt as the receipt form prints them.
zv::rel::Dados itensRecibo(const QSqlDatabase& db, const QString& nrRecibo);
// An amount in words from its text right-aligned to 12 characters.
QString extensoRecibo(zv::Currency valor);

// The signer of a payable's receipt: the creditor's name, "CNPJ: "/"CPF: " document and address.
struct AssinanteRecibo {
    QString nome, documento, endereco;
};
AssinanteRecibo assinanteCredor(const QSqlDatabase& db, int cdPessoa, const QString& nome);

// What the graphic receipt shows, by component.
struct TextosReciboBaixa {
    QString valor, data, obs, forma, extenso, texto, numero, lugar;
    QString assinante, cgcAssinante, endAssinante; // empty: the form's own (the store)
    QString restante, restanteParcial;
    bool restanteAlterado = false; // otherwise the form's default text stays
};
// The texts of the graphic receipt. `saldo` is the person's remaining balance, `loja*` the store's
// name, document and address as the form shows them, `razaoDevedor` the debtor's company name
// (empty: the person box's name).
TextosReciboBaixa textosReciboBaixa(const DadosReciboBaixa& d, zv::Currency saldo, const QString& lojaNome,
                                    const QString& razaoDevedor, const AssinanteRecibo& credor);
// Fills the form (texts and items) for a preview.
void preencheReciboBaixa(TFrmRel_Recibo& rel, const TextosReciboBaixa& t, zv::rel::Dados itens);

// One receipt item of the text receipt.
struct ItemReciboTexto {
    QString lancamento, documento;
    QDate emissao;
    zv::Currency valor;
};
QList<ItemReciboTexto> itensReciboTexto(const QSqlDatabase& db, const QString& nrRecibo);
// The 40-column text receipt, line by line (the store's header first, the paper cut last).
QStringList linhasReciboTexto(const DadosReciboBaixa& d, const QString& cabecalho, const QString& dataServidor,
                              zv::Currency saldo, const QList<ItemReciboTexto>& itens, const QString& usuario,
                              const QString& nomeUsuario);

// The installation's choices (Quillon.ini [RECEBER], flags of Campo_19).
bool reciboEmTexto();
bool reciboSegundaVia();

} // namespace zv::receber
