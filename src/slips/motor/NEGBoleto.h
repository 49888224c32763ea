#pragma once
#include "domain/boleto/Boleto.h"
#include "slips/motor/ComponenteBoleto.h"
#include "slips/motor/EmailBoleto.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zv::rel { class Relatorio; }

namespace zv::boletos {

// What a print answers: whether the slips were shown in the preview (where the user prints them),
// and the PDF written.
struct TResultadoImpressao {
    bool impresso = false;
    QString arquivoPdf;     // absolute path; empty when no PDF was asked
};

// The slip rules over the program's own slip engine: a component for one bank account, titles
// from TBoleto, print and PDF, CNAB remittance files named per bank, return files, the slip e-mail
// and the slip store with its event-log rows. Every operation is a class operation.
//
// One slip issue: inside one transaction on the main connection EmiteBoleto takes the account's
// next number (TNEGBanco::ProximoNossoNumero), makes the title, stores the slip with its event and
// lets the caller mark the instalments; printing, PDF, e-mail and remittance come after the commit.
class TNEGBoleto {
public:
    // A component for the account. Fails (zv::Erro "Erro ao configurar componente ACBr. \r\n" + cause)
    // without an account ("Selecione um banco!"), without a slip number ("Nosso número inválido.
    // Verifique no cadastro de banco.") or for a bank the engine does not serve.
    static std::unique_ptr<TComponenteBoleto> ConfiguraComponenteACBrBoleto(const TBanco& bancoVorn,
                                                                            const std::optional<TCliente>& cliente,
                                                                            int layoutParametro);
    // Validates the slip, appends its title to the component's list and answers it. The account's
    // nossoNumero is formed by the bank's rule and copied back into boletoVorn's account (for 047
    // without its first character). "Erro ao gerar boleto. \r\n" + cause on failure.
    static TTituloBoleto& GeraBoleto(TComponenteBoleto& boleto, TBoleto& boletoVorn, int tipoOcorrenciaRemessa);
    // Throws zv::Erro with the first missing or inconsistent value's message.
    static void ValidaCamposObrigatorios_Boleto(const TBoleto& boletoVorn);

    // One issue in one transaction on `db` (joining the caller's when one is open): the account's
    // next number, the title, the stored slip with its event, then `dentroDaTransacao(number)` (the
    // instalment marks). On failure nothing is kept and the title leaves the component's list. A
    // Caixa account whose slip and remittance would carry different beneficiary codes is refused
    // before the transaction (VerificaCodigoBeneficiarioCaixa).
    static TTituloBoleto& EmiteBoleto(const QSqlDatabase& db, TComponenteBoleto& boleto, TBoleto& boletoVorn,
                                      int tipoOcorrenciaRemessa, int cdOperador,
                                      const std::function<void(const QString& nossoNumero)>& dentroDaTransacao = {});

    // Prints every title (preview first when the component asks) and, with salvarPDF, writes the
    // PDF "../Boletos/PDF/MM-YYYY/<nomeArquivo>" (due month of the first title; any character of
    // the name but letters, digits, blank and "-" becomes "_"). "Erro ao imprimir boleto. \r\n" +
    // cause on failure, also when the PDF was not written.
    static TResultadoImpressao ImprimirBoleto(TComponenteBoleto& boleto, bool salvarPDF, const QString& nomeArquivo);
    // The PDF of the list under `pasta` (created when missing) named `nomeArquivo` (kept safe as
    // above); answers its path. "Erro ao salvar boleto no caminho especificado. \r\n" + cause.
    static QString SalvarPdfBoleto(TComponenteBoleto& boleto, const QString& pasta, const QString& nomeArquivo);
    // The slip's PDF name: payer name, blank, slip number, ".pdf", made safe.
    static QString NomeArquivoPdf(const QString& nomeSacado, const QString& nossoNumero);
    // `nome` with every character but letters, digits, blank and "-" turned into "_" (a ".pdf"
    // ending is kept).
    static QString NomeArquivoSeguro(const QString& nome);
    // The slip page of the list (all titles, one page each) on the report engine.
    static std::unique_ptr<zv::rel::Relatorio> RelatorioBoletos(const TComponenteBoleto& boleto);

    // Writes the remittance of the whole list into "../Boletos/Remessa/Banco-<bank>" and answers
    // the file's path. With incrementarSeqRemessa the account's remittance counter moves on first.
    // copiarParaPastaDoBanco asks before copying into the bank software's folder; abrirPasta shows
    // the folder. "Erro ao gerar arquivo de remessa. \r\n" + cause on failure. `dentroDaTransacao`
    // runs first inside the transaction that moves the counter and is committed only once the file
    // is written (the caller's claims and marks of the slips it remits): its refusal writes no file.
    static QString GerarArquivoRemessa(TComponenteBoleto& boleto, const TBanco& banco, bool abrirPasta,
                                       bool copiarParaPastaDoBanco, bool incrementarSeqRemessa,
                                       const std::function<void(const QSqlDatabase&)>& dentroDaTransacao = {});
    // The remittance file name of the bank on `data` with `sequencia`.
    static QString NomeArquivoRemessa(const TBanco& banco, const QDate& data, int sequencia);
    // The folder of the bank's remittance files and of the slips' PDFs of a due month.
    static QString PastaRemessa(const QString& numeroBanco);
    static QString PastaPdf(const QDate& vencimento);

    // Reads a return file of the component's bank; its records replace ListaRetorno and are answered.
    // zv::Erro when the file cannot be read or is not a return of that bank.
    static QList<TRegistroRetorno> CarregaArquivoRetorno(TComponenteBoleto& boleto, const QString& caminhoArquivo);

    // Checks, then sends on a worker thread the slip's PDF to the payer. Answers false with the
    // reason at once when nothing can be sent (no address, no PDF, no relay account); otherwise
    // true, and `aoTerminar` later runs on `contexto`'s thread with the outcome.
    static bool enviarBoleto_Email(const QString& arquivo, const QString& emailDestinatario,
                                   const QString& nomeDestinatario, QObject* contexto,
                                   const std::function<void(const TResultadoEmail&)>& aoTerminar,
                                   TResultadoEmail* recusa = nullptr);
    // The same, waiting for the outcome on the calling thread.
    static TResultadoEmail enviarBoleto_EmailAgora(const QString& arquivo, const QString& emailDestinatario,
                                                   const QString& nomeDestinatario);

    // The 48 remittance occurrence kinds, code = position.
    static QList<TOcorrenciaRemessa> GetOcorrenciasRemessa();
    static TTipoCobranca GetTipoCobranca(const TBanco& banco);
    // Whether the engine issues slips with remittance for the bank (every bank with a collection type).
    static bool BancoAtendidoRemessa(const QString& numeroBanco);

    // Stores the slip (joining the caller's transaction) and, for cdOperador above 0, its event
    // "Impressão de boleto bancario A4. " + number (option "14"). "Erro ao salvar boleto no banco
    // de dados. \r\n" + cause on failure.
    static void SalvaBoleto(const QSqlDatabase& db, TBoleto& boleto, int cdOperador);
    // Deletes the slip and logs "Exclusão de boleto bancario. " + number, in one transaction.
    // "Erro ao excluir boleto. \r\n" + cause on failure.
    static void DeletaBoleto(const QSqlDatabase& db, const TBoleto& boleto, int cdOperador);
    static QList<TBoleto> GetBoletos(const QSqlDatabase& db, const std::optional<TBanco>& banco, bool BuscarPorEmissao,
                                     const QDate& dtEmissaoInicial, const QDate& dtEmissaoFinal,
                                     TVinculoFinanceiro vinculoFinanceiro, const QString& cdPessoa,
                                     const QString& numeroBoleto, TStatusQuitacao statusQuitacao,
                                     bool somenteQueNaoGerouRemessa, int ordenar);
    static std::optional<TCliente> GetSacado(const QSqlDatabase& db, const TBanco& banco, const QString& nossoNumero);
    static bool BoletoIsAvulso(const QSqlDatabase& db, const TBanco& banco, const QString& nossoNumero);

    // What reaches outside the program, replaceable by tests: the preview (answers whether it was
    // shown) and the folder shown after a remittance (the SMTP sender is enviadorEmailBoleto()).
    struct Ganchos {
        std::function<bool(zv::rel::Relatorio&)> visualiza;
        std::function<void(const QString& pasta)> abrePasta;
    };
    static Ganchos& ganchos();
    static void restauraGanchos();
};

} // namespace zv::boletos
