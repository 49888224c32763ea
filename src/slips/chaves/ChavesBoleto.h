#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QImage>
#include <QString>

// The arithmetic of the slips the program issues by itself, for the banks 001 (Brasil), 047
// (Banese, ASBACE key), 104 (Caixa), 237 (Bradesco) and 341 (Itaú): check digits, due-date
// factor, slip number and its digit, free field, 44-digit barcode and typeable line. Plain
// functions over texts; a check-digit routine given a character that is not a digit throws zv::Erro.
namespace zv::boletos {

// Whether the slip keys of the bank ("001", "047", "104", "237", "341") are computed here.
bool BancoAtendido(const QString& banco);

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
// "S", "I", "G" or other for 104; `codigoBanco` the store's code at bank 001). Empty for a bank
// not served.
QString FormaNossoNumero(const QString& banco, const QString& tipoBoleto, qint64 contador, const QString& codigoBanco = {});
// The counter part of a formed slip number (the inverse of FormaNossoNumero).
qint64 SequenciaDoNossoNumero(const QString& banco, const QString& tipoBoleto, const QString& nossoNumero);
// The slip number's check digit ("P" is possible for 237).
QString DigitoNossoNumero(const QString& banco, const QString& tipoBoleto, const QString& agencia, const QString& conta,
                          const QString& carteira, const QString& nossoNumero);
// The bank's key (shown as "Chave Asbace"); its digits are the free field (21 digits for 341).
QString MontaChave(const QString& banco, const QString& tipoBoleto, const QString& agencia, const QString& conta,
                   const QString& carteira, const QString& nossoNumero, const QString& digitoNossoNumero);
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

// Printed texts: the bank code with its digit ("237-2"), the agency/assignor of 237 and 341, and
// the agency/code of the Caixa booklet form.
QString CodigoBancoComDigito(const QString& banco);
QString FormataAgenciaCedente(const QString& banco, const QString& agencia, const QString& conta);
QString FormataAgenciaCaixaCarne(const QString& agencia, const QString& codigo);

// What one slip needs to compute its keys.
struct TDadosChave {
    QString banco;        // "001", "047", "104", "237", "341"
    QString moeda;        // cdMoeda, one digit
    QString agencia;
    QString conta;        // as stored (341: account and its digit)
    QString carteira;
    QString tipoBoleto;   // tpBoleto (104 and 001)
    QString nossoNumero;  // formed for the bank (FormaNossoNumero)
    QDate vencimento;
    zv::Currency valor;
};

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
