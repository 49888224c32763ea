#pragma once
#include "domain/caixa/Banco.h"
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Reads of the slip settings of the company's bank accounts (table Banco) and their two counters.
// An account is the bank number with its exact ContaCorrente (blanks at the ends ignored); a part
// of an account number never reaches another account.
class TDAOBanco {
public:
    // The settings of that account; an empty object when no row matches.
    static TBanco getBanco(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    // Every account that has both an account and an agency, by bank name.
    static QList<TBanco> getBancos(const QSqlDatabase& db);
    // The bank's name; empty when the bank is not registered.
    static QString getNomeBanco(const QSqlDatabase& db, int codigo);

    // The last slip number issued on the account, as text ("0" when none; empty without the account).
    static QString GetNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    // True when the account exists and its slip number was never set (NULL).
    static bool SemNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    // Adds 1 to the slip number and answers the new value, in one statement inside the caller's
    // transaction (or one of its own): two workstations never get the same number. Throws zv::Erro
    // when the account does not exist.
    static qint64 AtualizaNossoNumero(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);

    // The current remittance sequence (0 when the account does not exist).
    static int GetSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);
    // Adds 1 to the remittance sequence and answers the new value, as the slip number. Throws
    // zv::Erro with the composed message ("Erro ao atualizar o sequencial da remessa!" …) when the
    // account does not exist or the update fails; the counter is then unchanged.
    static int AtualizaSequencialRemessa(const QSqlDatabase& db, const QString& numeroBanco, const QString& contaCorrente);

    // One row of Banco as its registry writes it (the cheque layout columns are not touched).
    struct DadosBanco {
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
        qint64 NossoNumero = 0;
        QString cdCodigoBanco;
        int sequencialRemessa = 0;
        QString tpBoleto;
        QString dsLayoutRemessa;
        double vlJuros = 0;
        double vlMulta = 0;
        QString CPFCNPJCedente;
        QString dsModalidade;
        QString caminhoRemessaBanco;
        bool ativo = true;
        bool semRegistro = false;
        bool emiteProtesto = false;
        int tipoNomeClienteBoleto = 0;
        bool GeraRemessa = false;
        int diasBaixa = 0;
        QString Edi7;
        QString dsTipoCedente;
        int nrLayoutBoleto = 0;
        QString dsTipoCobranca;
        QString dsContaRemessa;
        QString dsDigitoAgencia;
    };
    // Whether the bank number has any row.
    static bool bancoCadastrado(const QSqlDatabase& db, int codigo);
    // How many rows (accounts) the bank number has.
    static int contasDoBanco(const QSqlDatabase& db, int codigo);
    // The columns of a row as the writer binds them, every one the registry edits but cdBanco: the
    // copies of a change are compared in this form.
    static zv::db::Colunas colunas(const DadosBanco& dados);
    static void insere(const QSqlDatabase& db, const DadosBanco& dados);
    // The registry's change of a row it loaded earlier, inside the caller's transaction: `lido` the
    // row as read (it finds the row by its number and account), `mostrado` as the screen showed it,
    // `novo` as the user left it. Writes only the columns the user changed, so the slip number and
    // the remittance sequence, which the slips advance, are written only when the user typed them;
    // refused (zv::db::CopiaVencida naming `registro`, nothing written) when the row went or another
    // station changed one of those columns since. Answers the columns written.
    static QStringList alteraCopia(const QSqlDatabase& db, const DadosBanco& lido, const DadosBanco& mostrado,
                                   const DadosBanco& novo, const QString& registro);
    // False when no row was there to delete. The last row of a bank number that accounts, cheques,
    // slips or return files name (the schema's reference list) is refused with
    // zv::db::RegistroEmUso, nothing deleted. Inside the caller's transaction.
    static bool exclui(const QSqlDatabase& db, int codigo, const QString& contaCorrente);

    // Modulo-11 check digit of a digit string, weights 2 to 9 from the right; above 9 gives "1"
    // for a 43-character string (a barcode) and "0" otherwise.
    static QString digitoModulo11(const QString& digitos);
    // Splits the stored agency and account into number and check digit by the bank's rule.
    static void separaAgenciaConta(TBanco& banco, const QString& cdAgencia, const QString& contaCorrente);
};
