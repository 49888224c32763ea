#pragma once
#include "domain/caixa/Banco.h"
#include "platform/core/Currency.h"
#include "slips/motor/ContaCorrenteCobreBemX.h"
#include "slips/proprio/ParcelasBoleto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

namespace zv::boletos {

// The payer as the second slip screen shows it.
struct SacadoImpressos2 {
    int cdPessoa = 0;
    QString nome;
    QString cpfCnpj;
    QString endereco;   // street "," number
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
};

// What the "Sacado" page hands to one print action.
struct PedidoImpressos2 {
    TBanco conta;                    // the chosen account (bank and ContaCorrente identify it)
    SacadoImpressos2 sacado;
    QList<ParcelaBoleto> parcelas;   // the marked instalments in grid order; empty for a loose slip
    bool avulso = false;
    bool individual = false;         // one slip per marked instalment
    bool alterarDatas = false;       // the three dates typed instead of taken from the instalments
    zv::Currency valorAvulso;
    zv::Currency desconto;           // loose slip or one slip for all
    QString numDocumento;
    QDate dtDocumento;
    QDate dtVencimento;
    QDate dtProcessamento;
    bool retirarJurosMulta = false;
    int diasProtesto = 0;            // 0: no protest
    QString layout;                  // a name of TContaCorrenteCobreBemX::LayoutsBoleto(); empty: the first
    QString pastaRemessa;            // not empty: each slip's remittance settings point there
};

// One slip stored: the component that prints it and writes its remittance (after the commit).
struct BoletoImpressos2 {
    QString nossoNumero;             // as stored (formed for the bank)
    QDate vencimento;                // the printed due date, also the stored one
    zv::Currency valor;
    QStringList documentos;
    std::shared_ptr<TContaCorrenteCobreBemX> componente;
};

// The outcome of a print action: the slips stored and, one slip per instalment, the messages of
// those that could not be made (nothing of them is stored).
struct ResultadoImpressos2 {
    QList<BoletoImpressos2> boletos;
    QStringList falhas;
};

// The customers the screen offers, by name (code, name): every customer with an address and a
// CPF or CNPJ row, whether or not he owes anything now (a loose slip needs none of his instalments).
QList<std::pair<int, QString>> clientesImpressos2(const QSqlDatabase& db);

// "Ref. Documento(s): " and the documents joined by ", ".
QString referenciaDocumentos(const QList<ParcelaBoleto>& parcelas);

// Issues the second slip screen's slips. Each slip is one transaction: its number from one
// advance of the account's counter (a number another customer already carries is skipped), the
// component's document built and checked with that number (a slip the component refuses is
// never stored), the Boleto rows with the printed due date, dsBoleto of its instalments and the
// event "Impressão de boleto bancario A4" (option "14"). Printing and the remittance file are the
// caller's next steps, once the slip is committed.
class EmissaoImpressos2 {
public:
    EmissaoImpressos2(const QSqlDatabase& db, int cdUsuario);

    // Checks the order as the print action does (zv::Erro with the screen's message) and issues:
    // one slip for all, or one per instalment (a failed one is reported and the others go on).
    ResultadoImpressos2 emite(const PedidoImpressos2& pedido) const;

    // The component for the account with the screen's account values.
    static std::shared_ptr<TContaCorrenteCobreBemX> novoComponente(const PedidoImpressos2& pedido);
    // A document of the payer with the account's defaults filled in.
    static void preencheSacado(TContaCorrenteCobreBemX::TDocumentoCobranca& d, const PedidoImpressos2& pedido);

private:
    struct Slip {
        QList<ParcelaBoleto> parcelas;
        zv::Currency valor;
        zv::Currency desconto;
        QString numDocumento;
        QString instrucoes;
        QDate vencimento;
        QDate processamento;
    };
    BoletoImpressos2 grava(const PedidoImpressos2& pedido, const Slip& slip) const;

    QSqlDatabase m_db;
    int m_cdUsuario;
};

} // namespace zv::boletos
