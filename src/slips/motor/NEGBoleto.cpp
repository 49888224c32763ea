/*
 * Takes a slip from the account's settings to a numbered, stored title, and from there to preview,
 * PDF, remittance file or e-mail; bank return files are read back here too.
 * ConfiguraComponenteACBrBoleto builds the component from an account, and EmiteBoleto then takes
 * the next number, has GeraBoleto append the filled title and SalvaBoleto store it, within one
 * transaction. Printing, PDF and remittance work from the component's ListadeBoletos, so they
 * refuse an empty list. Preview and folder opening go through replaceable hooks shared by the
 * whole program.
 */
#include "slips/motor/NEGBoleto.h"

#include "domain/boleto/DAOBoleto.h"
#include "domain/boleto/NEGBanco.h"
#include "frame/data/Conexoes.h"
#include "frame/data/LogEventos.h"
#include "frame/store/NEGLoja.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"
#include "slips/chaves/ChavesBoleto.h"
#include "slips/motor/ContaBanco.h"
#include "slips/motor/EmailBoleto.h"
#include "slips/motor/ImpressaoBoletoMotor.h"
#include "slips/motor/RemessaCnab.h"
#include "slips/motor/RetornoCnab.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>

namespace zv::boletos {

namespace {

// Puts the operation's prefix and the cause on separate lines of one message.
const QString Crlf = QStringLiteral("\r\n");

// Runs `corpo`, re-raising any failure as a zv::Erro with the operation's prefix.
template <class F>
auto comPrefixo(const QString& prefixo, F&& corpo) -> decltype(corpo())
{
    // Nested operations stack their prefixes: a PDF failure during printing reads "Erro ao
    // imprimir boleto.", then "Erro ao salvar boleto no caminho especificado.", then the cause.
    // Something thrown that is not a std::exception passes through unchanged.
    try {
        // The declared return type is exactly that of the body, so a body returning a reference,
        // as in GeraBoleto, hands back the list element itself and not a copy.
        return corpo();
    } catch (const std::exception& e) {
        throw zv::Erro(prefixo + Crlf + zv::mensagemDe(e), zv::detalheDe(e));
    }
}

// "49000-123" becomes "49000123"; text without a digit becomes empty, which the validation relies
// on to refuse a postal code made of punctuation alone.
QString soAlgarismos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// Drops the time so that dates compare by day. An invalid moment gives a null date, which sorts
// before every valid one.
QDate dataDoMomento(const QDateTime& d) { return d.isValid() ? d.date() : QDate(); }

// Stands for "no date" in the discount and write-off fields. It is a valid QDate, so isValid()
// does not tell it from a real date; only comparing with this value does.
const QDate DataNula(1999, 1, 1);

// Builds a fresh set on each call, so restauraGanchos can drop whatever was installed before.
TNEGBoleto::Ganchos ganchosPadrao()
{
    TNEGBoleto::Ganchos g;
    g.visualiza = [](zv::rel::Relatorio& r) { return r.visualiza(nullptr); };
    g.abrePasta = [](const QString& pasta) { QDesktopServices::openUrl(QUrl::fromLocalFile(pasta)); };
    return g;
}

} // namespace

// ---- set-up -------------------------------------------------------------------------------------

bool TNEGBoleto::BancoAtendidoRemessa(const QString& numeroBanco)
{
    // The banks whose slip keys the program computes (slips/chaves) are the banks of a collection type.
    return BancoAtendido(numeroBanco);
}

// The number is compared as an integer, so "001" and "1" give the same type. Text that is not a
// number converts to 0 and ends as cobNenhum.
TTipoCobranca TNEGBoleto::GetTipoCobranca(const TBanco& banco)
{
    const int b = banco.numeroBanco().trimmed().toInt();
    switch (b) {
    case 1: return TTipoCobranca::cobBancoDoBrasil;
    case 4: return TTipoCobranca::cobBancoDoNordeste;
    // Three bank numbers share one collection type, so the type alone does not tell which of them
    // the account holds.
    case 8:
    case 33:
    case 53: return TTipoCobranca::cobSantander;
    case 47: return TTipoCobranca::cobBanese;
    case 104:
        // Read as the slip keys read it, so a SICOB slip is never sent in a SIGCB remittance.
        return banco.tipoBoleto().trimmed().toUpper() == QLatin1String("S") ? TTipoCobranca::cobCaixaSicob
                                                                            : TTipoCobranca::cobCaixaEconomica;
    case 237: return TTipoCobranca::cobBradesco;
    case 341: return TTipoCobranca::cobItau;
    case 748: return TTipoCobranca::cobSicred;
    case 756: return TTipoCobranca::cobBancoob;
    default: return TTipoCobranca::cobNenhum;
    }
}

// Returns a component with the account, layouts and assignor filled in and no titles yet. The
// client parameter is unnamed because nothing here depends on it. The checks run before anything
// is allocated, with a blank bank number tested first so that it gets its own message and not the
// one for an unsupported bank.
std::unique_ptr<TComponenteBoleto> TNEGBoleto::ConfiguraComponenteACBrBoleto(const TBanco& bancoVorn,
                                                                             const std::optional<TCliente>&,
                                                                             int layoutParametro)
{
    return comPrefixo(QStringLiteral("Erro ao configurar componente ACBr. "), [&] {
        if (bancoVorn.numeroBanco().trimmed().isEmpty())
            throw zv::Erro(QStringLiteral("Selecione um banco!"));
        if (bancoVorn.nossoNumero().trimmed().isEmpty())
            throw zv::Erro(QStringLiteral("Nosso número inválido. Verifique no cadastro de banco."));
        if (!BancoAtendidoRemessa(bancoVorn.numeroBanco()))
            throw zv::Erro(QStringLiteral("O banco %1 não está disponível para boletos com remessa! "
                                          "Bancos atendidos: 001, 004, 008, 033, 047, 053, 104, 237, 341, 748 e 756.")
                               .arg(bancoVorn.numeroBanco().trimmed()));
        auto c = std::make_unique<TComponenteBoleto>();
        c->banco = bancoVorn;
        // The range check guards the cast: a value outside 0 to 3 leaves the component's default
        // print layout in place.
        if (layoutParametro >= 0 && layoutParametro <= 3)
            c->layoutImpressao = TLayoutImpressao(layoutParametro);
        // The comparisons below are on text, so they match the three-digit form, such as "004",
        // and not "4".
        const QString b = bancoVorn.numeroBanco().trimmed();
        c->layoutRemessa = (b == QLatin1String("004") || b == QLatin1String("237") || b == QLatin1String("341"))
                               ? TLayoutRemessa::c400
                               : TLayoutRemessa::c240;
        c->imprimirMensagemPadrao = true;
        c->tipoCobranca = GetTipoCobranca(bancoVorn);
        // The collection type is tested as well as the assignor type, so a 104 account whose slip
        // type is "S" keeps the default versions. tipoCobranca must therefore be set before this
        // point.
        if (bancoVorn.dsTipoCedente() == QLatin1String("7") && c->tipoCobranca == TTipoCobranca::cobCaixaEconomica) {
            c->layoutVersaoArquivo = 107;
            c->layoutVersaoLote = 67;
        }

        TCedente& ced = c->cedente;
        ced.nome = bancoVorn.nomeCedente();
        // The number's own characters (a CNPJ stored with its punctuation is still a CNPJ; an
        // alphanumeric one keeps its letters).
        ced.cnpjCpf = zv::documento::caracteres(bancoVorn.cpfCnpjCedente().trimmed().isEmpty()
                                                    ? TNEGLoja::getCongiguracaoCNPJ()
                                                    : bancoVorn.cpfCnpjCedente());
        // The length is taken after the punctuation is gone: "12.345.678/0001-95" has 18
        // characters as typed but 14 here, which makes it a company. Any other length counts as a
        // person.
        ced.tipoInscricao = ced.cnpjCpf.size() == 14 ? TTipoInscricao::Juridica : TTipoInscricao::Fisica;
        // The account's cadastroBanco serves as both assignor code and agreement; a change to that
        // field reaches both.
        ced.codigoCedente = bancoVorn.cadastroBanco();
        ced.convenio = bancoVorn.cadastroBanco();
        ced.codigoTransmissao = bancoVorn.agencia_codigoCedente();
        ced.agencia = bancoVorn.agencia();
        ced.agenciaDigito = bancoVorn.digitoAgencia();
        ced.conta = bancoVorn.conta();
        ced.contaDigito = bancoVorn.digitoConta();
        ced.modalidade = bancoVorn.modaliddade();
        // The address is the store's, even when the tax number comes from the account.
        const TDadosEndereco e = TNEGLoja::getConfiguracaoEndereco();
        // Street, number, district, postal code and city are folded into this one text; only the
        // state has a field of its own.
        ced.logradouro = e.nmLogradouro + QStringLiteral(", ") + e.nrNumero + QStringLiteral(", ") + e.dsBairro
                         + QStringLiteral(", CEP. ") + e.dsCep + QStringLiteral(", ") + e.dsCidade;
        ced.uf = e.dsUF;
        ced.tipoDocumento = 1;
        return c;
    });
}

// ---- titles -------------------------------------------------------------------------------------

void TNEGBoleto::ValidaCamposObrigatorios_Boleto(const TBoleto& b)
{
    // Throws at the first rule broken, so the user sees one message at a time. The later checks
    // depend on this: once a test has failed, nothing below it runs.
    auto falha = [](const char* texto) { throw zv::Erro(QString::fromUtf8(texto)); };
    // Compared by day: a document dated the 10th at 08:00 and due the 10th at 14:00 is refused. A
    // missing due date is refused too, since a null date is later than no other.
    if (!(dataDoMomento(b.DataVencimento()) > dataDoMomento(b.DataDocumento())))
        falha("A data do vencimento não pode ser menor ou igual que a data do documento!");
    if (b.NumeroDocumento().trimmed().isEmpty())
        falha("Número do documento inválido!");
    if (b.ValorDocumento() == zv::Currency())
        falha("Valor do boleto inválido!");
    // Equality passes here and for the discount: on a slip of 100.00 a rebate of 100.00 is
    // accepted and 100.01 is refused.
    if (b.ValorDocumento() < b.ValorAbatimento())
        falha("Valor do abatimento não pode ser maior que o valor do boleto!");
    if (b.ValorDocumento() < b.ValorDesconto())
        falha("Valor do desconto não pode ser maior que o valor do boleto!");
    // The client is tested before its address is read, and the address before its fields.
    // GeraBoleto later dereferences both optionals on the strength of these two checks.
    const std::optional<TCliente>& c = b.cliente();
    if (!c || c->CPF_CNPJ().trimmed().isEmpty())
        falha("Campo CNPJ / CPF do cliente não pode ser vazio!");
    const std::optional<TEndereco>& e = c->endereco();
    if (!e || e->nmLogradouro().trimmed().isEmpty())
        falha("Campo endereço do cliente não pode ser vazio!");
    if (e->nrNumero().trimmed().isEmpty())
        falha("Campo nº do endereço do cliente não pode ser vazio!");
    if (e->dsBairro().trimmed().isEmpty())
        falha("Campo bairro do endereço do cliente não pode ser vazio!");
    if (e->dsCidade().trimmed().isEmpty())
        falha("Campo cidade do endereço do cliente não pode ser vazio!");
    if (e->dsUF().trimmed().isEmpty())
        falha("Campo estado do endereço do cliente não pode ser vazio!");
    if (soAlgarismos(e->dsCep()).isEmpty())
        falha("Campo cep do endereço do cliente não pode ser vazio!");
}

// Expects the raw number to be in the slip's account already, as EmiteBoleto leaves it. The title
// is filled in a local variable and appended last, so a failure on the way leaves both the list
// and the slip as they were. The returned reference points into ListadeBoletos and may dangle
// after the next append or removal.
TTituloBoleto& TNEGBoleto::GeraBoleto(TComponenteBoleto& boleto, TBoleto& boletoVorn, int tipoOcorrenciaRemessa)
{
    return comPrefixo(QStringLiteral("Erro ao gerar boleto. "), [&]() -> TTituloBoleto& {
        ValidaCamposObrigatorios_Boleto(boletoVorn);
        // A working copy: the slip's own account changes only at the end, when the formatted
        // number is put back.
        TBanco conta = boletoVorn.banco();
        const QString b = conta.numeroBanco().trimmed();
        TTituloBoleto t;
        t.Vencimento = dataDoMomento(boletoVorn.DataVencimento());
        t.DataDocumento = dataDoMomento(boletoVorn.DataDocumento());
        t.NumeroDocumento = boletoVorn.NumeroDocumento();
        t.SeuNumero = boletoVorn.NumeroDocumento();
        t.EspecieDoc = conta.especie();
        t.Aceite = conta.aceite() == QLatin1String("S") ? TAceite::atSim : TAceite::atNao;
        t.DataProcessamento = dataDoMomento(boletoVorn.DataProcessamento());
        t.Carteira = carteiraConta(conta);
        // Sicredi's number carries the year the slip is processed in.
        t.NossoNumero = formaNossoNumeroConta(
            conta, conta.nossoNumero(), t.DataProcessamento.isValid() ? t.DataProcessamento : zv::db::Relogio::dataExecucao());
        // An empty result means no number could be formed for this account, so the title is
        // refused before it reaches the list.
        if (t.NossoNumero.isEmpty())
            throw zv::Erro(QStringLiteral("Nosso número inválido. Verifique no cadastro de banco."));
        t.ValorDocumento = boletoVorn.ValorDocumento();

        // ValidaCamposObrigatorios_Boleto has thrown by now if either optional was empty; without
        // that call these dereferences would be undefined.
        const TCliente& cli = *boletoVorn.cliente();
        const TEndereco& end = *cli.endereco();
        t.Sacado.cnpjCpf = zv::documento::caracteres(cli.CPF_CNPJ());
        // The payer's kind comes from the client record, whereas the assignor's is derived from
        // the length of its number.
        t.Sacado.tipoInscricao = cli.isPessoaFisica() ? TTipoInscricao::Fisica : TTipoInscricao::Juridica;
        t.Sacado.nome = cli.nome();
        // The registered company name replaces the usual one only for a company, only when the
        // account asks for it with a non-zero setting, and only if it is filled in; otherwise the
        // name set above stands.
        if (!cli.isPessoaFisica() && conta.tipoNomeClienteBoleto() != 0 && !cli.razaoSocial().trimmed().isEmpty())
            t.Sacado.nome = cli.razaoSocial();
        t.Sacado.logradouro = end.nmLogradouro();
        t.Sacado.numero = end.nrNumero();
        t.Sacado.bairro = end.dsBairro();
        t.Sacado.cidade = end.dsCidade();
        t.Sacado.uf = end.dsUF();
        t.Sacado.cep = soAlgarismos(end.dsCep());

        t.ValorAbatimento = boletoVorn.ValorAbatimento();
        t.LocalPagamento = conta.localPgto();
        t.ValorMoraJuros = boletoVorn.ValorMoraJuros();
        t.ValorDesconto = boletoVorn.ValorDesconto();
        // A discount holds up to the due date itself. Without one, TipoDesconto keeps its default
        // and the date gets the "no date" value.
        if (t.ValorDesconto > zv::Currency()) {
            t.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
            t.DataDesconto = t.Vencimento;
        } else {
            t.DataDesconto = DataNula;
        }
        t.DataMoraJuros = dataDoMomento(boletoVorn.DataMoraJuros());
        t.DataMulta = t.DataMoraJuros;
        // Protest and write-off exclude each other. Due on the 10th with 5 days to protest gives a
        // protest on the 15th and no write-off date; otherwise the write-off is the due date plus
        // the account's diasBaixa, and DataProtesto is left at its default.
        if (boletoVorn.protestar()) {
            t.DataProtesto = t.Vencimento.addDays(boletoVorn.qtdDiasProtesto());
            t.DataBaixa = DataNula;
        } else {
            t.DataBaixa = t.Vencimento.addDays(conta.diasBaixa());
        }
        t.OcorrenciaRemessa = tipoOcorrenciaRemessa;
        t.PercentualMulta = conta.multaAtraso();
        // Bank 748 gets no message at all: neither the account's instructions nor the list of
        // documents.
        if (b != QLatin1String("748"))
            t.Mensagem = conta.instrucoes() + QStringLiteral("\n") + QStringLiteral("Referente ao(s) documento(s): ")
                         + boletoVorn.docsSelecionados();
        if (b == QLatin1String("341") && boletoVorn.protestar())
            t.Instrucao1 = QStringLiteral("34");

        // Comes after the dates, value and number are filled in, as it works on the finished
        // title. The account passed still holds the raw number.
        calculaChavesTitulo(conta, t);
        // From here the slip carries the formatted number in place of the raw one, so the log
        // entry and the callback in EmiteBoleto see what is printed on the title.
        conta.setnossoNumero(t.NossoNumero);
        boletoVorn.setbanco(conta);
        boleto.ListadeBoletos.append(t);
        return boleto.ListadeBoletos.last();
    });
}

// Taking the number, building the title, storing it and running the caller's callback either all
// hold or are all undone, in the database as well as in the component and the slip.
TTituloBoleto& TNEGBoleto::EmiteBoleto(const QSqlDatabase& db, TComponenteBoleto& boleto, TBoleto& boletoVorn,
                                       int tipoOcorrenciaRemessa, int cdOperador,
                                       const std::function<void(const QString&)>& dentroDaTransacao)
{
    // The list length and the account as they were on entry are what the catch block restores.
    const qsizetype antes = boleto.ListadeBoletos.size();
    const TBanco original = boletoVorn.banco();
    // Refused before the transaction: no number of the account is taken.
    comPrefixo(QStringLiteral("Erro ao gerar boleto. "), [&] {
        VerificaCodigoBeneficiarioCaixa(original.numeroBanco(), original.tipoBoleto(), contaBruta(original).conta,
                                        original.cadastroBanco());
    });
    try {
        // SalvaBoleto opens a Transacao of its own on this same connection while this one is open,
        // so that class has to accept nesting.
        zv::db::Transacao t(db);
        const ContaBruta bruta = contaBruta(original);
        // The counter belongs to the pair of bank number and raw account number, so the same
        // contaBruta form must be used wherever it is read or moved.
        const qint64 numero = TNEGBanco::ProximoNossoNumero(db, original.numeroBanco(), bruta.conta);
        TBanco conta = original;
        conta.setnossoNumero(QString::number(numero));
        boletoVorn.setbanco(conta);
        GeraBoleto(boleto, boletoVorn, tipoOcorrenciaRemessa);
        SalvaBoleto(db, boletoVorn, cdOperador);
        // Runs before the commit, so a callback that throws also gives back the number and the
        // stored slip.
        if (dentroDaTransacao)
            dentroDaTransacao(boletoVorn.banco().nossoNumero());
        t.confirma();
    } catch (...) {
        // The transaction has already been unwound when this block starts; what remains is memory.
        // If the list had 2 titles and the save failed after GeraBoleto made it 3, it returns to
        // 2.
        while (boleto.ListadeBoletos.size() > antes)
            boleto.ListadeBoletos.removeLast();
        boletoVorn.setbanco(original);
        // Clears a code the save may have set, since its row no longer exists.
        boletoVorn.setcdBoleto(0);
        throw;
    }
    return boleto.ListadeBoletos.last();
}

// ---- print and PDF ------------------------------------------------------------------------------

QString TNEGBoleto::NomeArquivoSeguro(const QString& nome)
{
    // Only a final ".pdf" counts as an extension; every other dot, slash or sign becomes an
    // underscore, so the result cannot name another folder. "Ana/Lima S.A. 12.pdf" becomes
    // "Ana_Lima S_A_ 12.pdf". Accented letters are kept.
    QString base = nome.trimmed();
    QString ext;
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        // Cut from the name itself, so the caller's own casing, such as ".PDF", survives.
        ext = base.right(4);
        base.chop(4);
    }
    for (QChar& c : base)
        if (!(c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-')))
            c = QLatin1Char('_');
    // A bare ".pdf" would leave no name, so it becomes "Boleto.pdf".
    if (base.trimmed().isEmpty())
        base = QStringLiteral("Boleto");
    return base + ext;
}

QString TNEGBoleto::NomeArquivoPdf(const QString& nomeSacado, const QString& nossoNumero)
{
    return NomeArquivoSeguro(nomeSacado.trimmed() + QLatin1Char(' ') + nossoNumero.trimmed() + QStringLiteral(".pdf"));
}

QString TNEGBoleto::PastaPdf(const QDate& vencimento)
{
    // One folder per month of the due date: March 2030 goes to "03-2030". Cleaning the path
    // resolves the "..", which puts Boletos beside the program's folder and not inside it.
    return QDir::cleanPath(zv::pastas::programa() + QStringLiteral("/../Boletos/PDF/") + vencimento.toString(QStringLiteral("MM-yyyy")));
}

QString TNEGBoleto::PastaRemessa(const QString& numeroBanco)
{
    return QDir::cleanPath(zv::pastas::programa() + QStringLiteral("/../Boletos/Remessa/Banco-") + numeroBanco.trimmed());
}

std::unique_ptr<zv::rel::Relatorio> TNEGBoleto::RelatorioBoletos(const TComponenteBoleto& boleto)
{
    return relatorioBoletos(boleto);
}

QString TNEGBoleto::SalvarPdfBoleto(TComponenteBoleto& boleto, const QString& pasta, const QString& nomeArquivo)
{
    return comPrefixo(QStringLiteral("Erro ao salvar boleto no caminho especificado. "), [&] {
        if (boleto.ListadeBoletos.isEmpty())
            throw zv::Erro(QStringLiteral("Nenhum boleto para salvar."));
        if (!zv::privado::criaPasta(pasta))
            throw zv::Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
        const QString caminho = QDir(pasta).filePath(NomeArquivoSeguro(nomeArquivo));
        // An older PDF of the same name must go first, or the check after saving could take it for
        // the new one.
        QFile::remove(caminho);
        // The payer's name, address and tax number: for the program's account only.
        relatorioBoletos(boleto)->salvaPdf(caminho, zv::rel::Leitura::SoODono);
        // Success is judged by the file on disk: it has to exist and not be empty.
        if (!QFileInfo(caminho).isFile() || QFileInfo(caminho).size() == 0)
            throw zv::Erro(QStringLiteral("O arquivo %1 não foi gravado.").arg(QDir::toNativeSeparators(caminho)));
        return caminho;
    });
}

TResultadoImpressao TNEGBoleto::ImprimirBoleto(TComponenteBoleto& boleto, bool salvarPDF, const QString& nomeArquivo)
{
    return comPrefixo(QStringLiteral("Erro ao imprimir boleto. "), [&] {
        if (boleto.ListadeBoletos.isEmpty())
            throw zv::Erro(QStringLiteral("Nenhum boleto para imprimir."));
        TResultadoImpressao r;
        auto rel = relatorioBoletos(boleto);
        // An empty hook falls back to the report's own preview. With the preview turned off,
        // impresso keeps its default value.
        if (boleto.mostrarPreview)
            r.impresso = ganchos().visualiza ? ganchos().visualiza(*rel) : rel->visualiza(nullptr);
        // Independent of the preview's outcome. All the titles go into one PDF, filed under the
        // month of the first title's due date.
        if (salvarPDF)
            r.arquivoPdf = SalvarPdfBoleto(boleto, PastaPdf(boleto.ListadeBoletos.first().Vencimento), nomeArquivo);
        return r;
    });
}

// ---- remittance ---------------------------------------------------------------------------------

QString TNEGBoleto::NomeArquivoRemessa(const TBanco& banco, const QDate& dia, int sequencia)
{
    const QString b = banco.numeroBanco().trimmed();
    // The sequence is padded to five digits, so 42 appears as "00042".
    if (b == QLatin1String("047"))
        return QStringLiteral("COB.240.") + banco.edi7().trimmed() + QLatin1Char('.') + dia.toString(QStringLiteral("yyyyMMdd"))
               + QLatin1Char('.') + QStringLiteral("%1").arg(sequencia, 5, 10, QLatin1Char('0')) + QLatin1Char('.')
               + banco.cadastroBanco().trimmed() + QStringLiteral(".rem");
    // The month takes a single character: 1 to 9 as digits, then O, N and D. With the code 12345,
    // the 7th of October gives "12345O07.CRM". The sequence plays no part in this name.
    if (b == QLatin1String("748")) {
        const int m = dia.month();
        const QString mes = m <= 9 ? QString::number(m) : m == 10 ? QStringLiteral("O") : m == 11 ? QStringLiteral("N") : QStringLiteral("D");
        return banco.cadastroBanco().trimmed() + mes + dia.toString(QStringLiteral("dd")) + QStringLiteral(".CRM");
    }
    if (b == QLatin1String("004"))
        return QString::number(sequencia) + QStringLiteral(".Txt");
    return QString::number(sequencia) + QStringLiteral(".rem");
}

QString TNEGBoleto::GerarArquivoRemessa(TComponenteBoleto& boleto, const TBanco& banco, bool abrirPasta,
                                        bool copiarParaPastaDoBanco, bool incrementarSeqRemessa,
                                        const std::function<void(const QSqlDatabase&)>& dentroDaTransacao)
{
    // The folder is created before the transaction opens, so a failure there costs no sequence
    // number. Inside it the order is callback, counter, file, commit.
    return comPrefixo(QStringLiteral("Erro ao gerar arquivo de remessa. "), [&] {
        if (boleto.ListadeBoletos.isEmpty())
            throw zv::Erro(QStringLiteral("Nenhum boleto para a remessa."));
        const QSqlDatabase db = ConexaoAtual();
        const QString pasta = PastaRemessa(banco.numeroBanco());
        if (!zv::privado::criaPasta(pasta))
            throw zv::Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
        const QString contaCorrente = contaBruta(banco).conta;
        // The counter moves on only with a file written: a failed write gives the number back.
        zv::db::Transacao transacao(db);
        // Work done here by the caller is kept only if the file is written and the commit
        // succeeds.
        if (dentroDaTransacao)
            dentroDaTransacao(db);
        if (incrementarSeqRemessa)
            TNEGBanco::AtualizaSequencialRemessa(db, banco.numeroBanco(), contaCorrente);
        // Read after the update and in the same transaction, so the file carries the new number.
        // Without incrementarSeqRemessa it carries the one already stored.
        const int sequencia = TNEGBanco::GetSequencialRemessa(db, banco.numeroBanco(), contaCorrente);
        const QDateTime agora = zv::db::Relogio::agoraEstacao();
        const QString nome = NomeArquivoRemessa(banco, agora.date(), sequencia);
        // The whole content is built in memory first; if a title cannot be written out, the disk
        // has not been touched.
        const QByteArray conteudo = montaRemessa(boleto, sequencia, agora);
        const QString caminho = QDir(pasta).filePath(nome);
        // Written under a temporary name and then renamed, so a half-written file never bears the
        // name that goes to the bank.
        const QString temporario = caminho + QStringLiteral(".tmp");
        QFile f(temporario);
        // The byte count catches a short write, and the flush brings out errors still held in the
        // buffer, such as a full disk, while the sequence can still be given back.
        if (!zv::privado::abre(f, QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size() || !f.flush())
            throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(caminho)));
        f.close();
        // QFile::rename does not overwrite, so an existing file of that name has to be removed
        // first.
        QFile::remove(caminho);
        if (!QFile::rename(temporario, caminho)) {
            QFile::remove(temporario);
            throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(caminho)));
        }
        // The file is already in place at this point. If the commit fails it is deleted, so no
        // file is left with a sequence the database does not hold.
        try {
            transacao.confirma();
        } catch (...) {
            QFile::remove(caminho);
            throw;
        }

        // The remittance is final from here on: the copy to the bank's folder is optional, and a
        // failed copy only shows a warning.
        const QString destino = banco.caminhoRemessaBanco().trimmed();
        if (copiarParaPastaDoBanco && !destino.isEmpty()) {
            // The copy has its own naming: sequence 42 becomes "rem42.TXT" for bank 004 and
            // "rem42.rem" for the others.
            const QString copia = (banco.numeroBanco().trimmed() == QLatin1String("004") ? QStringLiteral("rem%1.TXT")
                                                                                          : QStringLiteral("rem%1.rem"))
                                      .arg(sequencia);
            if (zv::mensagens().pergunta(QStringLiteral("Deseja copiar o arquivo ") + copia + QStringLiteral(" para ")
                                             + destino + QStringLiteral(" ?"),
                                         QStringLiteral("Confirmação"))) {
                const QString alvo = QDir(destino).filePath(copia);
                // QFile::copy refuses an existing target as well.
                QFile::remove(alvo);
                if (!QFile::copy(caminho, alvo))
                    zv::mensagens().avisa(QStringLiteral("Não foi possível copiar o arquivo ") + copia + QStringLiteral(" para ")
                                          + destino + QStringLiteral("!"));
            }
        }
        if (abrirPasta && ganchos().abrePasta)
            ganchos().abrePasta(pasta);
        // The path of the file in the program's own folder, even when a copy was made.
        return caminho;
    });
}

// ---- return -------------------------------------------------------------------------------------

QList<TRegistroRetorno> TNEGBoleto::CarregaArquivoRetorno(TComponenteBoleto& boleto, const QString& caminhoArquivo)
{
    QFile f(caminhoArquivo);
    // An unreadable file raises an error, so it cannot be mistaken for a file without records.
    if (!f.open(QIODevice::ReadOnly))
        throw zv::Erro(QStringLiteral("Não foi possível ler o arquivo de retorno %1.").arg(QDir::toNativeSeparators(caminhoArquivo)));
    // Replaces the records of a file loaded earlier; nothing accumulates between calls.
    boleto.ListaRetorno = leRetorno(boleto, f);
    boleto.arquivoRetorno = QFileInfo(caminhoArquivo).absoluteFilePath();
    return boleto.ListaRetorno;
}

// ---- e-mail -------------------------------------------------------------------------------------

TResultadoEmail TNEGBoleto::enviarBoleto_EmailAgora(const QString& arquivo, const QString& emailDestinatario,
                                                    const QString& nomeDestinatario)
{
    // Sends on the calling thread and returns only when the attempt is over. When the preparation
    // refuses, it leaves the reason in r.mensagem and nothing is sent.
    TResultadoEmail r;
    const auto envio = preparaEmailBoleto(arquivo, emailDestinatario, nomeDestinatario, r.mensagem);
    if (!envio)
        return r;
    return enviaEmailBoleto(*envio);
}

bool TNEGBoleto::enviarBoleto_Email(const QString& arquivo, const QString& emailDestinatario,
                                    const QString& nomeDestinatario, QObject* contexto,
                                    const std::function<void(const TResultadoEmail&)>& aoTerminar,
                                    TResultadoEmail* recusa)
{
    // Preparation runs on the calling thread, so a refusal is known at once: the result is false,
    // the reason goes to recusa if given, and aoTerminar is not called. A result of true says only
    // that sending has started.
    TResultadoEmail r;
    const auto envio = preparaEmailBoleto(arquivo, emailDestinatario, nomeDestinatario, r.mensagem);
    if (!envio) {
        if (recusa)
            *recusa = r;
        return false;
    }
    // The message is complete (the PDF read); the worker only talks to the server. The outcome
    // reaches `contexto` through the thread's end, queued to its thread; a context gone meanwhile
    // hears nothing.
    auto resultado = std::make_shared<TResultadoEmail>();
    // The message is copied into the worker, which outlives this call. The result is shared
    // between worker and callback and needs no lock, because it is read only after the thread has
    // finished.
    QThread* trabalho = QThread::create([envio = *envio, resultado] { *resultado = enviaEmailBoleto(envio); });
    // Without a context or a callback the mail is still sent, but its outcome is not reported. The
    // context's thread needs a running event loop to receive the call.
    if (contexto && aoTerminar)
        QObject::connect(trabalho, &QThread::finished, contexto, [aoTerminar, resultado] { aoTerminar(*resultado); },
                         Qt::QueuedConnection);
    // Nobody else holds the thread object, so it arranges its own deletion. Both connections are
    // made before start(), or a quick finish could be missed.
    QObject::connect(trabalho, &QThread::finished, trabalho, &QObject::deleteLater);
    trabalho->start();
    return true;
}

// ---- occurrences --------------------------------------------------------------------------------

QList<TOcorrenciaRemessa> TNEGBoleto::GetOcorrenciasRemessa()
{
    // The position in this table is the code: "Remessa Registrar" is 0 and "Remessa Baixar" is 1.
    // An entry inserted or removed in the middle renumbers all those after it. The texts are read
    // as Latin-1 and kept without accents.
    static const char* const descricoes[] = {
        "Remessa Registrar", "Remessa Baixar", "Remessa Debitar Em Conta", "Remessa Conceder Abatimento",
        "Remessa Cancelar Abatimento", "Remessa Conceder Desconto", "Remessa Cancelar Desconto",
        "Remessa Alterar Vencimento", "Remessa Alterar Vencimento Sustar Protesto", "Remessa Protestar",
        "Remessa Sustar Protesto", "Remessa Cancelar Instrucao Protesto Baixa", "Remessa Cancelar Instrucao Protesto",
        "Remessa Dispensar Juros", "Remessa Alterar Nome Endereco Sacado", "Remessa Alterar Numero Controle",
        "Remessa Outras Ocorrencias", "Remessa Alterar Controle Participante", "Remessa Alterar SeuNumero",
        "Remessa Transf Cessao Credito ID Prod10", "Remessa Transferencia Carteira", "Remessa Dev Transferencia Carteira",
        "Remessa Desagendar Debito Automatico", "Remessa Acertar Rateio Credito", "Remessa Cancelar Rateio Credito",
        "Remessa Alterar Uso Empresa", "Remessa Nao Protestar", "Remessa Protesto Fins Falimentares",
        "Remessa Baixa Por Pagto Direto Cedente", "Remessa Cancelar Instrucao", "Remessa Alterar Venc Sustar Protesto",
        "Remessa Cedente Discorda Sacado", "Remessa Cedente Solicita Dispensa Juros", "Remessa Outras Alteracoes",
        "Remessa Alterar Modalidade", "Remessa Alterar Exclusivo Cliente", "Remessa Nao Cobrar Juros Mora",
        "Remessa Cobrar Juros Mora", "Remessa Alterar Valor Titulo", "Remessa Excluir Sacador Avalista",
        "Remessa Alterar Numero Dias Protesto", "Remessa Alterar Prazo Protesto", "Remessa Alterar Prazo Devolucao",
        "Remessa Alterar Outros Dados", "Remessa Alterar Dados Emissao Bloqueto", "Remessa Alterar Protesto Devolucao",
        "Remessa Alterar Devolucao Protesto", "Remessa Negativacao Serasa"};
    QList<TOcorrenciaRemessa> lista;
    int codigo = 0;
    for (const char* d : descricoes)
        lista.append({codigo++, QString::fromLatin1(d)});
    return lista;
}

// ---- store --------------------------------------------------------------------------------------

namespace {

void logBoleto(const QSqlDatabase& db, const QString& texto, const TBoleto& boleto, int cdOperador)
{
    // Day and time come from the database server's clock and are passed apart: the date with
    // midnight, the hour as text. The number added to the message is the one in the slip's
    // account, so that must be set before logging.
    const QString hora = zv::db::Relogio::horaServidor(db);
    const QDate dia = zv::db::Relogio::agoraServidor(db).date();
    LogEventos::grava(db, texto + boleto.banco().nossoNumero(), QDateTime(dia, QTime(0, 0)), hora, boleto.lancamento(),
                      boleto.NumeroDocumento(), boleto.ValorDocumento(), cdOperador, QStringLiteral("14"), QString(), 50);
}

} // namespace

void TNEGBoleto::SalvaBoleto(const QSqlDatabase& db, TBoleto& boleto, int cdOperador)
{
    comPrefixo(QStringLiteral("Erro ao salvar boleto no banco de dados. "), [&] {
        // The slip and its log entry are committed together, so neither is stored without the
        // other.
        zv::db::Transacao t(db);
        TDAOBoleto::SalvaBoleto(db, boleto);
        // An operator code of zero or less saves the slip without a log entry. DeletaBoleto has no
        // such exception.
        if (cdOperador > 0)
            logBoleto(db, QStringLiteral("Impressão de boleto bancario A4. "), boleto, cdOperador);
        t.confirma();
    });
}

void TNEGBoleto::DeletaBoleto(const QSqlDatabase& db, const TBoleto& boleto, int cdOperador)
{
    comPrefixo(QStringLiteral("Erro ao excluir boleto. "), [&] {
        zv::db::Transacao t(db);
        TDAOBoleto::DeletaBoleto(db, boleto);
        // Logging after the delete works because the details come from the slip in memory and not
        // from its row.
        logBoleto(db, QStringLiteral("Exclusão de boleto bancario. "), boleto, cdOperador);
        t.confirma();
    });
}

QList<TBoleto> TNEGBoleto::GetBoletos(const QSqlDatabase& db, const std::optional<TBanco>& banco, bool BuscarPorEmissao,
                                      const QDate& dtEmissaoInicial, const QDate& dtEmissaoFinal,
                                      TVinculoFinanceiro vinculoFinanceiro, const QString& cdPessoa,
                                      const QString& numeroBoleto, TStatusQuitacao statusQuitacao,
                                      bool somenteQueNaoGerouRemessa, int ordenar)
{
    return TDAOBoleto::GetBoletos(db, banco, BuscarPorEmissao, dtEmissaoInicial, dtEmissaoFinal, vinculoFinanceiro,
                                  cdPessoa, numeroBoleto, statusQuitacao, somenteQueNaoGerouRemessa, ordenar);
}

std::optional<TCliente> TNEGBoleto::GetSacado(const QSqlDatabase& db, const TBanco& banco, const QString& nossoNumero)
{
    return TDAOBoleto::GetSacado(db, banco, nossoNumero);
}

bool TNEGBoleto::BoletoIsAvulso(const QSqlDatabase& db, const TBanco& banco, const QString& nossoNumero)
{
    return TDAOBoleto::BoletoIsAvulso(db, banco, nossoNumero);
}

TNEGBoleto::Ganchos& TNEGBoleto::ganchos()
{
    // Created on the first call and shared by the whole program. Callers get a reference they can
    // change, which is how a hook is replaced.
    static Ganchos g = ganchosPadrao();
    return g;
}

// Assigns into the shared object, so references obtained earlier stay valid and see the defaults.
void TNEGBoleto::restauraGanchos() { ganchos() = ganchosPadrao(); }

} // namespace zv::boletos
