#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QImage>
#include <QString>

// The arithmetic of the slips the program issues by itself, for the banks 001 (Brasil), 004
// (Banco do Nordeste), 033 (Santander, also under 008 and 053), 047 (Banese, ASBACE key), 104
// (Caixa), 237 (Bradesco), 341 (Itaú), 748 (Sicredi) and 756 (Sicoob/Bancoob): check digits,
// due-date factor, slip number and its digit, free field, 44-digit barcode and typeable line. Plain
// functions over texts; a check-digit routine given a character that is not a digit throws zv::Erro.
namespace zv::boletos {

// Whether the slip keys of the bank are computed here.
bool BancoAtendido(const QString& banco);
// The bank whose rules the slip follows: Santander's 008 and 053 are 033; any other as given.
QString BancoDasRegras(const QString& banco);

// The digits of `texto` fitted to `tamanho`: the last ones filled on the left (or, aligned left,
// the first ones filled on the right) with `preenche` (a blank when it is neither digit nor letter).
QString Formatar(const QString& texto, int tamanho, bool alinhaEsquerda = false, QChar preenche = QLatin1Char('0'));
// Weights 2, 1, 2, 1 … from the right, digits of the products summed; 10 - sum mod 10 (10 gives 0).
QString Modulo10(const QString& digitos);
// Weights 2 … limite from the right; "0" for a remainder of 0 or 1, else 11 - remainder.
QString Modulo11(const QString& digitos, int limite = 9);
// The barcode's general digit over its other 43 digits: "1" for a remainder of 0, 1 or 10.
QString DigitoCodigoBarras(const QString& digitos);
// The second digit of the ASBACE key over its 23 digits and `dv1`, which it may move on.
QString DigitoAsbace(const QString& chave23, QString& dv1);

// Days from 07/10/1997 to the due date, restarting at 1000 after 9999 as the published barcode
// standard does (22/02/2025 gives 1000 again), so the factor keeps four digits.
QString CalcularFatorVencimento(const QDate& vencimento);

// The slip number of the account's counter value, formed by bank and slip type (`tipoBoleto`
// "S", "I", "G" or other for 104; `codigoBanco` the store's code at bank 001). Sicredi's number
// is year, generation byte and sequence ("AABNNNNN"): `emissao` gives the year, the byte is 2 for
// the counter's first 100 000 numbers, 3 for the next and so on up to 9; a counter from 800 000
// on throws zv::Erro. Empty for a bank not served.
QString FormaNossoNumero(const QString& banco, const QString& tipoBoleto, qint64 contador, const QString& codigoBanco = {},
                         const QDate& emissao = {});
// The counter part of a formed slip number (the inverse of FormaNossoNumero).
qint64 SequenciaDoNossoNumero(const QString& banco, const QString& tipoBoleto, const QString& nossoNumero);

// What one slip needs to compute its keys.
struct TDadosChave {
    QString banco;        // three digits
    QString moeda;        // cdMoeda, one digit
    QString agencia;      // 748: cooperative and posto ("CCCCPP"); 756: the cooperative prefix
    QString conta;        // as stored (341: account and its digit; 004: account and its digit)
    QString carteira;     // 004: the operation code; 033: the modality ("101"); empty: the bank's default
    QString tipoBoleto;   // tpBoleto (104 and 001)
    QString nossoNumero;  // formed for the bank (FormaNossoNumero)
    QDate vencimento;
    zv::Currency valor;
    QString codigoCedente; // cdCodigoBanco: 033 the beneficiary code (7), 748 the beneficiary code (5),
                           // 756 the client code with its digit (7)
    QString modalidade;    // 756: the modality given by the cooperative (empty: "01")
};

// The slip number's check digit ("P" is possible for 237).
QString DigitoNossoNumero(const TDadosChave& dados);
QString DigitoNossoNumero(const QString& banco, const QString& tipoBoleto, const QString& agencia, const QString& conta,
                          const QString& carteira, const QString& nossoNumero, const QString& codigoCedente = {});
// Caixa's SIGCB slips (104, types "G" and "I") carry the beneficiary code of the account field
// ("Conta Corrente") in their free field, while the remittance writes the store's code at the bank
// ("Cadastro no banco", cdCodigoBanco). Throws zv::Erro naming both fields when both are filled and
// hold different numbers (leading zeros aside); any other bank or type passes.
void VerificaCodigoBeneficiarioCaixa(const QString& banco, const QString& tipoBoleto, const QString& conta,
                                     const QString& codigoBanco);
// The bank's key (shown as "Chave Asbace"); its digits are the free field (21 digits for 341).
QString MontaChave(const TDadosChave& dados, const QString& digitoNossoNumero);
QString MontaChave(const QString& banco, const QString& tipoBoleto, const QString& agencia, const QString& conta,
                   const QString& carteira, const QString& nossoNumero, const QString& digitoNossoNumero);
// The portfolio (004: operation code) of the slip: the account's, else the bank's default (004
// "21", 033 "101", 748 and 756 "1").
QString CarteiraDoBanco(const QString& banco, const QString& carteira);
// Sicredi's cooperative (first four digits of the agency) and posto (the next two, "00" without).
QString CooperativaSicredi(const QString& agencia);
QString PostoSicredi(const QString& agencia);
// The slip number with its digit as printed: Sicredi "AA/BNNNNN-D", every other "number-digit".
QString NossoNumeroImpresso(const QString& banco, const QString& nossoNumero, const QString& digito);
// The 25-digit free field of the barcode from the key (for 341 assembled from its 21 digits, with
// the account's digit computed as Modulo10 of agency and account).
QString CampoLivre(const QString& banco, const QString& chave);
// The value field: the amount in cents on ten digits. Throws zv::Erro from R$ 100.000.000,00 on
// (the field cannot hold it) and for a negative value.
QString ValorCodigoBarras(zv::Currency valor);
QString DigitoGeral(const QString& banco, const QString& moeda, const QString& fator, zv::Currency valor,
                    const QString& campoLivre);
QString MontaCodigoBarras(const QString& banco, const QString& moeda, const QString& digitoGeral, const QString& fator,
                          zv::Currency valor, const QString& campoLivre);
// Five blocks "BBBMC.CCCCD CCCCC.CCCCCD CCCCC.CCCCCD K FFFFVVVVVVVVVV".
QString MontaLinhaDigitavel(const QString& banco, const QString& moeda, const QString& fator, zv::Currency valor,
                            const QString& campoLivre, const QString& digitoGeral);

// Printed texts: the bank code with its digit ("237-2", Sicredi "748-X"), the agency/assignor
// (237, 341; 004 "AAAA/CCCCCCC-D", 033 "AAAA / CCCCCCC", 748 "AAAA.PP.CCCCC", 756 "AAAA / CCCCCCC"
// with the beneficiary code), and the agency/code of the Caixa booklet form.
QString CodigoBancoComDigito(const QString& banco);
QString FormataAgenciaCedente(const QString& banco, const QString& agencia, const QString& conta,
                              const QString& codigoCedente = {});
QString FormataAgenciaCaixaCarne(const QString& agencia, const QString& codigo);

// Everything GeraChaves computes for one slip.
struct TChavesBoleto {
    QString fator;
    QString digitoNossoNumero;
    QString chave;
    QString campoLivre;   // 25 digits
    QString digitoGeral;
    QString codigoBarras; // 44 digits
    QString linhaDigitavel;
};

// The keys, line and barcode of a slip. Throws zv::Erro for a bank not served ("Esse Banco não está
// disponível para emitir o Boleto!!!"), a value the barcode cannot hold or a non-digit input.
TChavesBoleto GeraChaves(const TDadosChave& dados);

// Interleaved 2 of 5 elements, "0" narrow and "1" wide, with start "0000" and stop "100"; "Erro"
// when the code holds a character that is not a digit (an odd count gets a leading zero).
QString Define2de5(const QString& codigo);
// The bars of Define2de5 as a picture 50 pixels high, 1 pixel per narrow and 3 per wide element;
// the word "Erro" instead when the code is not all digits.
QImage GerarImagem(const QString& codigo);

} // namespace zv::boletos
