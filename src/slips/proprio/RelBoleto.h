#pragma once
#include "slips/proprio/EmissaoProprio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace zv::rel { class Relatorio; }

namespace zv::boletos {

// The payer as printed on the slip.
struct SacadoBoleto {
    QString nome;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString cpfCnpj;
};

// Everything one printed slip page shows.
struct FolhaBoleto {
    BoletoEmitido boleto;
    SacadoBoleto sacado;
    QDate dtDocumento;
    QDate dtProcessamento;
    QString numDocumento;     // "Número do Documento" as typed
    QString instrucoes;       // the instructions text, complete
    QString codigoBanco;      // "237-2"
    QString agenciaCedente;   // upper part
    QString agenciaCedente2;  // clearing copy
    QString cedente;          // the store: name, CNPJ, address
    bool carne = false;       // a booklet coupon (its logo rule)
};

// "A partir de " (due date + 1) " cobrar Multa de R$" … " e juros por dia de R$" …, appended to the
// account's instructions (the single slip).
QString instrucoesComJurosMulta(const ContaBoleto& conta, zv::Currency valor, const QDate& vencimento);
// The store as "Cedente": company name, ",CNPJ:" NN.NNN.NNN/NNNN-NN, address, city-UF.
QString textoCedente(const QSqlDatabase& db);
// "Nosso Número" as printed: carteira/number-digit (237, 341), the number alone (001), number-digit.
QString nossoNumeroImpresso(const ContaBoleto& conta, const QString& nossoNumero, const QString& digito);
// A file of the program folder found without regard to case; empty when there is none.
QString arquivoSemCaixa(const QString& nome);

// The printed slip (A4 portrait): the addressee block, "RECIBO DO SACADO" above and "FICHA DE
// COMPENSAÇÃO - RVA" below with the typeable line and the Interleaved 2 of 5 bars.
class TfrmBoleto {
public:
    static std::unique_ptr<zv::rel::Relatorio> cria(const FolhaBoleto& folha);
};

} // namespace zv::boletos
