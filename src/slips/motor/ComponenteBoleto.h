#pragma once
#include "domain/caixa/Banco.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// The program's own slip engine, in place of the outside slip pack: one component instance per
// bank account holds the assignor's data and a list of titles; printing, PDF and remittance work
// on the whole list; a return file fills the list of return records.
namespace zv::boletos {

// Print layouts (index of the layout boxes).
enum class TLayoutImpressao { lPadrao = 0, lCarne = 1, lFatura = 2, lPadraoEntrega = 3 };
// Remittance layout: CNAB 400 for 004, 237 and 341, CNAB 240 for every other bank.
enum class TLayoutRemessa { c240, c400 };
enum class TTipoCobranca {
    cobNenhum,
    cobBancoDoBrasil,
    cobBancoDoNordeste,
    cobSantander,
    cobBanese,
    cobCaixaSicob,
    cobCaixaEconomica,
    cobBradesco,
    cobItau,
    cobSicred,
    cobBancoob
};
enum class TAceite { atSim, atNao };
enum class TTipoDesconto { tdNaoConcederDesconto, tdValorFixoAteDataInformada };
enum class TTipoInscricao { Fisica, Juridica };

// One remittance occurrence kind: its code (its position, 0 to 47) and description.
struct TOcorrenciaRemessa {
    int codigo = 0;
    QString descricao;
};

// The code of "Remessa Protestar", which the remittance treats specially.
inline constexpr int OcorrenciaRemessaProtestar = 9;

// The assignor: the store on the account.
struct TCedente {
    QString nome;
    QString cnpjCpf;        // digits and letters (zv::documento::caracteres)
    TTipoInscricao tipoInscricao = TTipoInscricao::Juridica;
    QString codigoCedente;  // cadastroBanco
    QString convenio;       // cadastroBanco
    QString codigoTransmissao;
    QString agencia;
    QString agenciaDigito;
    QString conta;
    QString contaDigito;
    QString modalidade;
    QString logradouro;     // street, number, district, ", CEP. " postal code, city in one line
    QString uf;
    int tipoDocumento = 1;
};

// The payer of a title.
struct TSacado {
    QString nome;
    QString cnpjCpf;        // digits and letters (zv::documento::caracteres)
    TTipoInscricao tipoInscricao = TTipoInscricao::Fisica;
    QString logradouro;
    QString numero;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;            // digits only
};

// One slip of the component's list.
struct TTituloBoleto {
    QDate Vencimento;
    QDate DataDocumento;
    QDate DataProcessamento;
    QString NumeroDocumento;
    QString SeuNumero;
    QString EspecieDoc;
    TAceite Aceite = TAceite::atNao;
    QString Carteira;
    QString NossoNumero;      // formed by the bank's rule, without its check digit
    QString DigitoNossoNumero;
    zv::Currency ValorDocumento;
    zv::Currency ValorAbatimento;
    zv::Currency ValorMoraJuros; // amount per day
    zv::Currency ValorDesconto;
    TTipoDesconto TipoDesconto = TTipoDesconto::tdNaoConcederDesconto;
    QDate DataDesconto;
    QDate DataMoraJuros;
    QDate DataMulta;
    QDate DataProtesto;       // invalid when not protested
    QDate DataBaixa;
    zv::Currency PercentualMulta;
    QString LocalPagamento;
    QString Mensagem;
    QString Instrucao1;
    int OcorrenciaRemessa = 0;
    TSacado Sacado;
    // Keys computed when the title is made.
    QString CodigoBarras;     // 44 digits
    QString LinhaDigitavel;
};

// One record of a bank return file.
struct TRegistroRetorno {
    QString nossoNumero;      // as the file carries it (digits, leading zeros kept)
    QString numeroDocumento;  // the assignor's document number ("seu número")
    QString codigoOcorrencia; // the bank's two digits ("06")
    QString ocorrencia;       // code, "-" and the bank's wording ("06-Liquidação Normal")
    QDate dtVencimento;
    QDate dtOcorrencia;
    QDate dtCredito;
    zv::Currency valorDocumento;
    zv::Currency valorDespesaCobranca; // the bank's fee
    zv::Currency valorJuros;           // interest and fine paid
    zv::Currency valorDesconto;
    zv::Currency valorAbatimento;
    zv::Currency valorRecebido;
    // Whether the record reports a payment (occurrence "06").
    bool pago() const { return codigoOcorrencia == QLatin1String("06"); }
};

// A component instance configured for one bank account (TNEGBoleto::ConfiguraComponenteACBrBoleto).
// Belongs to the caller.
class TComponenteBoleto {
public:
    TBanco banco;                 // the account as configured
    TTipoCobranca tipoCobranca = TTipoCobranca::cobNenhum;
    TLayoutRemessa layoutRemessa = TLayoutRemessa::c240;
    TLayoutImpressao layoutImpressao = TLayoutImpressao::lPadrao;
    int layoutVersaoArquivo = 0;  // CNAB 240 versions (0: the engine's own)
    int layoutVersaoLote = 0;
    bool imprimirMensagemPadrao = true;
    bool mostrarPreview = true;   // printing previews first
    TCedente cedente;
    QList<TTituloBoleto> ListadeBoletos;
    QList<TRegistroRetorno> ListaRetorno; // the last return file read
    QString arquivoRetorno;       // its path
};

} // namespace zv::boletos
