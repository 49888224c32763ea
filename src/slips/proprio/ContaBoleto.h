#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::boletos {

// The slip settings of one bank account as the own slip screen reads them (table Banco), with the
// raw agency and account texts the keys are built from.
struct ContaBoleto {
    int cdBanco = 0;
    QString nmBanco;
    QString LocalPgt;
    QString Aceite;
    QString Carteira;
    QString nmCliente;
    QString Instrucoes;
    QString ContaCorrente;
    QString AgenciaCedente;
    QString Especie;
    QString cdAgencia;
    QString cdMoeda;
    qint64 NossoNumero = 0; // the last slip number issued on the account
    QString cdCodigoBanco;
    int sequencialRemessa = 0;
    QString tpBoleto;
    double vlJuros = 0; // percent of the value per day
    double vlMulta = 0; // percent of the value
    bool semRegistro = false;
    QString dsModalidade;   // Sicoob: the modality given by the cooperative

    // The bank number with three digits ("047").
    QString numeroBanco() const { return QStringLiteral("%1").arg(cdBanco, 3, 10, QLatin1Char('0')); }
};

// One entry of the bank list: what the combo shows and the exact account it stands for.
struct ItemContaBoleto {
    QString texto; // name | number | agency | account
    int cdBanco = 0;
    QString contaCorrente;
};

// The accounts that have both an account number and an agency, by bank name.
QList<ItemContaBoleto> contasBoleto(const QSqlDatabase& db);
// The settings of one account, matched by bank number and the exact account; none without a row.
std::optional<ContaBoleto> leContaBoleto(const QSqlDatabase& db, int cdBanco, const QString& contaCorrente);

// The keys of one slip (the arithmetic of the slip keys) as the screen and the printed slip use them.
struct ChavesBoleto {
    QString fator;          // due-date factor
    QString chave;          // "Chave Asbace" (bank 047) or the key of the free field
    QString campoLivre;
    QString digitoGeral;
    QString codigoBarras;   // 44 digits
    QString linhaDigitavel;
};

// What the own slips need of the slip-key arithmetic: the slip number formed from the account's
// counter, its check digit and the keys for a due date and a value. The screen hands the
// program's calculation; tests may hand their own.
class CalculoChaves {
public:
    virtual ~CalculoChaves() = default;
    virtual QString nossoNumero(const ContaBoleto& conta, qint64 contador) const = 0;
    virtual QString digitoNossoNumero(const ContaBoleto& conta, const QString& nossoNumero) const = 0;
    virtual ChavesBoleto chaves(const ContaBoleto& conta, const QString& nossoNumero, const QString& digito,
                                const QDate& vencimento, zv::Currency valor) const = 0;
    // The due-date factor of a date.
    virtual QString fator(const QDate& vencimento) const = 0;
    // The bank code as printed: code "-" check digit ("237-2").
    virtual QString codigoBancoImpresso(const ContaBoleto& conta) const = 0;
    // "Agência/Código Cedente" as printed on the single slip.
    virtual QString agenciaCedente(const ContaBoleto& conta) const = 0;
    // The Caixa booklet form of "Agência/Código Cedente" (agency.870.000code-digit).
    virtual QString agenciaCedenteCarne(const ContaBoleto& conta) const = 0;
};

} // namespace zv::boletos
