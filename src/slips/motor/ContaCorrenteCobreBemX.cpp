/*
 * Offers a document-based interface on top of the program's own slip engine. The caller sets
 * account and output fields, adds documents whose dates and amounts are text, and then prints or
 * writes the remittance. Each output method first calls componente(), which checks the documents
 * and turns them into titles with number, barcode and typeable line. That conversion is repeated
 * on every call, so later changes to the fields count, and one bad document stops the whole batch
 * before anything is printed or written.
 */
#include "slips/motor/ContaCorrenteCobreBemX.h"

#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/report/Relatorio.h"
#include "slips/motor/ContaBanco.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/motor/RemessaCnab.h"
#include "platform/db/Relogio.h"
#include "platform/text/CpfCnpj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace zv::boletos {

namespace {

// Empty text gives an invalid date and no error, so a caller that needs the date has to test it,
// as componente() does for the due date. Text that is not a real day in dd/MM/yyyy, such as
// 31/02/2025, throws with the field's name.
QDate dataDoCampo(const QString& texto, const QString& campo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw zv::Erro(QStringLiteral("Data inválida em %1: %2").arg(campo, t));
    return d;
}

// Empty text counts as zero; the caller decides whether zero is acceptable. A conversion failure
// is turned into a message that names the field.
zv::Currency valorTexto(const QString& texto, const QString& campo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    try {
        return zv::Currency::deTexto(t);
    } catch (const std::exception&) {
        throw zv::Erro(QStringLiteral("Valor inválido em %1: %2").arg(campo, t));
    }
}

// The remittance occurrence kind of the bank's movement code.
int ocorrenciaDaAcao(const QString& acao)
{
    const QString a = acao.trimmed();
    // No action means the first occurrence kind, the same as "01".
    if (a.isEmpty() || a == QLatin1String("01") || a == QLatin1String("1"))
        return 0;
    // Left is the bank's movement code, right the position in the list of occurrence kinds. The
    // two numberings differ: "06" is position 7 and "31" is position 33.
    static const QList<std::pair<QString, int>> mapa{{QStringLiteral("02"), 1}, {QStringLiteral("04"), 3},
                                                     {QStringLiteral("05"), 4}, {QStringLiteral("06"), 7},
                                                     {QStringLiteral("09"), OcorrenciaRemessaProtestar},
                                                     {QStringLiteral("31"), 33}};
    // Padding lets "2" match "02". It never shortens, so "002" finds no entry and is refused
    // below.
    const QString dois = a.rightJustified(2, QLatin1Char('0'));
    for (const auto& [codigo, ocorrencia] : mapa)
        if (codigo == dois)
            return ocorrencia;
    throw zv::Erro(QStringLiteral("Ação de cobrança %1 não disponível.").arg(a));
}

} // namespace

TContaCorrenteCobreBemX::TContaCorrenteCobreBemX(const TBanco& banco) : m_banco(banco)
{
    // Starting values from the account; the caller may overwrite them before output. A field left
    // blank makes componente() keep the engine's value.
    CodigoAgencia = banco.agencia();
    NumeroContaCorrente = banco.conta();
    CodigoCedente = banco.cadastroBanco();
}

QStringList TContaCorrenteCobreBemX::LayoutsBoleto()
{
    // The order is a contract: componente() uses the index as the print layout, so it must follow
    // TLayoutImpressao, where CARNÊ is 1 and ENTREGA is 3.
    return {QStringLiteral("PADRÃO"), QStringLiteral("CARNÊ"), QStringLiteral("FATURA"), QStringLiteral("ENTREGA")};
}

TContaCorrenteCobreBemX::TDocumentoCobranca& TContaCorrenteCobreBemX::AdicionaDocumentoCobranca()
{
    m_documentos.emplace_back();
    // The reference is to the stored document, so what the caller fills in afterwards is what
    // componente() reads.
    return m_documentos.back();
}

TComponenteBoleto TContaCorrenteCobreBemX::componente() const
{
    // Works on a copy, so filling in a missing number below does not alter m_banco.
    TBanco conta = m_banco;
    if (conta.nossoNumero().trimmed().isEmpty())
        conta.setnossoNumero(QStringLiteral("0"));
    // Blank means index 0, PADRÃO. The comparison is exact, so "carnê" in small letters gives -1
    // and is refused.
    const int layout = PadroesBoletoImpresso.LayoutBoleto.trimmed().isEmpty()
                           ? 0
                           : int(LayoutsBoleto().indexOf(PadroesBoletoImpresso.LayoutBoleto.trimmed()));
    if (layout < 0)
        throw zv::Erro(QStringLiteral("Layout de boleto não disponível: %1").arg(PadroesBoletoImpresso.LayoutBoleto));
    std::unique_ptr<TComponenteBoleto> c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, layout);
    // Copied out because the configured instance is released when this method returns.
    TComponenteBoleto r = *c;
    // The screen's own account values.
    if (!CodigoAgencia.trimmed().isEmpty())
        r.cedente.agencia = CodigoAgencia.trimmed();
    if (!NumeroContaCorrente.trimmed().isEmpty())
        r.cedente.conta = NumeroContaCorrente.trimmed();
    // The beneficiary code and the agreement are set together, from the same field.
    if (!CodigoCedente.trimmed().isEmpty())
        r.cedente.codigoCedente = r.cedente.convenio = CodigoCedente.trimmed();
    // Banco do Brasil's portfolio variation.
    if (!OutroDadoConfiguracao1.trimmed().isEmpty()) {
        r.banco.setmodaliddade(OutroDadoConfiguracao1.trimmed());
        r.cedente.modalidade = OutroDadoConfiguracao1.trimmed();
    }

    for (const TDocumentoCobranca& d : m_documentos) {
        TTituloBoleto t;
        t.NumeroDocumento = t.SeuNumero = d.NumeroDocumento.trimmed();
        // The document's own kind wins; the account's is the fallback.
        t.EspecieDoc = d.TipoDocumentoCobranca.trimmed().isEmpty() ? conta.especie() : d.TipoDocumentoCobranca.trimmed();
        t.Aceite = conta.aceite() == QLatin1String("S") ? TAceite::atSim : TAceite::atNao;
        t.Carteira = carteiraConta(conta);
        t.DataDocumento = dataDoCampo(d.DataDocumento, QStringLiteral("DataDocumento"));
        t.Vencimento = dataDoCampo(d.DataVencimento, QStringLiteral("DataVencimento"));
        t.DataProcessamento = dataDoCampo(d.DataProcessamento, QStringLiteral("DataProcessamento"));
        // The due date is required: discount, interest, fine, protest and write-off dates below
        // are all counted from it.
        if (!t.Vencimento.isValid())
            throw zv::Erro(QStringLiteral("Informe a data de vencimento do documento %1.").arg(t.NumeroDocumento));
        t.ValorDocumento = valorTexto(d.ValorDocumento, QStringLiteral("ValorDocumento"));
        if (t.ValorDocumento <= zv::Currency())
            throw zv::Erro(QStringLiteral("Valor do boleto inválido!"));
        t.ValorDesconto = valorTexto(d.ValorDesconto, QStringLiteral("ValorDesconto"));
        // A discount is a fixed amount valid up to the due date. With zero the title keeps its
        // initial type, no discount.
        if (!t.ValorDesconto.ehZero()) {
            t.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
            t.DataDesconto = t.Vencimento;
        }
        // Sicredi's number carries the year the slip is processed in.
        t.NossoNumero = formaNossoNumeroConta(conta, d.NossoNumero,
                                              t.DataProcessamento.isValid() ? t.DataProcessamento : zv::db::Relogio::dataExecucao());
        // Checked before the keys are calculated, since the barcode is built from this number.
        if (t.NossoNumero.isEmpty())
            throw zv::Erro(QStringLiteral("Nosso número inválido. Verifique no cadastro de banco."));
        t.LocalPagamento = conta.localPgto();
        // Percentages of the document's value: interest per day and the fine.
        t.ValorMoraJuros = zv::Currency::arredondaCasas(t.ValorDocumento.paraDouble() * d.PercentualJurosDiaAtraso / 100.0, 2);
        // Interest and fine both start the day after the due date: due on 10/03/2025, they count
        // from 11/03/2025.
        t.DataMoraJuros = t.Vencimento.addDays(1);
        t.PercentualMulta = zv::Currency::arredondaCasas(d.PercentualMultaAtraso, 2);
        t.DataMulta = t.DataMoraJuros;
        // With zero days DataProtesto stays invalid, which marks the title as not to be protested.
        if (d.DiasProtesto > 0)
            t.DataProtesto = t.Vencimento.addDays(qint64(d.DiasProtesto));
        t.DataBaixa = t.Vencimento.addDays(conta.diasBaixa());
        QString mensagem = d.PadroesBoleto.InstrucoesCaixa;
        // Line breaks are converted in the cashier instructions only; the statement put in front
        // afterwards keeps its text as typed.
        mensagem.replace(QStringLiteral("<br>"), QStringLiteral("\n"), Qt::CaseInsensitive);
        if (!d.PadroesBoleto.Demonstrativo.trimmed().isEmpty())
            mensagem = d.PadroesBoleto.Demonstrativo.trimmed() + QLatin1Char('\n') + mensagem;
        // An entry with only a name or only a value is still added, with the colon between; one
        // with neither is skipped.
        for (const TDadoLivre& dado : d.MeusDados)
            if (!dado.Nome.trimmed().isEmpty() || !dado.Valor.trimmed().isEmpty())
                mensagem += QLatin1Char('\n') + dado.Nome.trimmed() + QStringLiteral(": ") + dado.Valor.trimmed();
        t.Mensagem = mensagem;
        t.OcorrenciaRemessa = ocorrenciaDaAcao(d.AcaoCobrancaRemessa);
        t.Sacado.nome = d.NomeSacado.trimmed();
        const QString doc = zv::documento::caracteres(d.CPFSacado);
        t.Sacado.cnpjCpf = doc;
        // A CPF has 11 characters and a CNPJ 14, so the length decides the kind of payer. An empty
        // document counts as a person.
        t.Sacado.tipoInscricao = doc.size() > 11 ? TTipoInscricao::Juridica : TTipoInscricao::Fisica;
        t.Sacado.logradouro = d.EnderecoSacado.trimmed();
        t.Sacado.bairro = d.BairroSacado.trimmed();
        t.Sacado.cidade = d.CidadeSacado.trimmed();
        t.Sacado.uf = d.EstadoSacado.trimmed();
        QString cep;
        // Punctuation is dropped before the length is tested, so "01310-100" is accepted as
        // 01310100.
        for (QChar ch : d.CepSacado)
            if (ch.isDigit())
                cep += ch;
        // A missing postal code is refused: a made-up one would send the notice astray.
        if (cep.size() != 8)
            throw zv::Erro(QStringLiteral("CEP do sacado inválido no documento %1!").arg(t.NumeroDocumento));
        t.Sacado.cep = cep;
        // Must follow the due date, value and number set above, as the keys are made from them.
        calculaChavesTitulo(conta, t);
        r.ListadeBoletos.append(t);
    }
    return r;
}

void TContaCorrenteCobreBemX::ImprimeBoletos()
{
    TComponenteBoleto c = componente();
    if (c.ListadeBoletos.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum documento para imprimir."));
    // Set here so the slips are shown before printing, whatever the configured component holds.
    c.mostrarPreview = true;
    TNEGBoleto::ImprimirBoleto(c, false, QString());
}

// Answers what SalvarPdfBoleto returns when the slips go to a PDF, and the printer's name when
// they go to paper.
QString TContaCorrenteCobreBemX::ImprimeBoletosSemPreview()
{
    TComponenteBoleto c = componente();
    if (c.ListadeBoletos.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum documento para imprimir."));
    // An empty name also leads to a PDF, so this path never falls back to a default printer.
    const QString impressora = PadroesBoletoImpresso.NomeImpressora.trimmed();
    // A PDF "printer": the file goes to the slips' PDF folder.
    if (impressora.isEmpty() || impressora.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
        || impressora.contains(QLatin1String("PDF"), Qt::CaseInsensitive)) {
        // A name ending in .pdf is used as the file name, without its folder: "C:/tmp/slips.pdf"
        // gives slips.pdf. Otherwise the name comes from the first slip's payer and number. The
        // folder follows the first slip's due date, even when the list holds several dates.
        const QString nome = impressora.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                 ? QFileInfo(impressora).fileName()
                                 : TNEGBoleto::NomeArquivoPdf(c.ListadeBoletos.first().Sacado.nome, c.ListadeBoletos.first().NossoNumero);
        return TNEGBoleto::SalvarPdfBoleto(c, TNEGBoleto::PastaPdf(c.ListadeBoletos.first().Vencimento), nome);
    }
    c.mostrarPreview = false;
    auto rel = TNEGBoleto::RelatorioBoletos(c);
    QPrinter impressoraQt;
    impressoraQt.setPrinterName(impressora);
    // isValid tells whether the name matched a usable printer; it is tested before printing so the
    // user sees which name failed.
    if (!impressoraQt.isValid())
        throw zv::Erro(QStringLiteral("Impressora %1 não encontrada.").arg(impressora));
    rel->imprime(impressoraQt);
    return impressora;
}

QString TContaCorrenteCobreBemX::GravaArquivoRemessa()
{
    TComponenteBoleto c = componente();
    if (c.ListadeBoletos.isEmpty())
        throw zv::Erro(QStringLiteral("Nenhum documento para a remessa."));
    // The layout text does not choose the format, which the component already holds for its bank;
    // it is only compared. "CNAB400" on an account set to CNAB 240 is refused, while a text with
    // neither 400 nor 240 passes both tests.
    const QString layout = ArquivoRemessa.Layout.trimmed();
    if (layout.contains(QLatin1String("400")) && c.layoutRemessa != TLayoutRemessa::c400)
        throw zv::Erro(QStringLiteral("Layout de remessa %1 não disponível para o banco %2.").arg(layout, m_banco.numeroBanco()));
    if (layout.contains(QLatin1String("240")) && c.layoutRemessa != TLayoutRemessa::c240)
        throw zv::Erro(QStringLiteral("Layout de remessa %1 não disponível para o banco %2.").arg(layout, m_banco.numeroBanco()));
    if (ArquivoRemessa.Diretorio.trimmed().isEmpty() || ArquivoRemessa.Arquivo.trimmed().isEmpty())
        throw zv::Erro(QStringLiteral("Informe a pasta e o nome do arquivo de remessa."));
    // The name stays inside the folder.
    const QString nome = QFileInfo(ArquivoRemessa.Arquivo.trimmed()).fileName();
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        throw zv::Erro(QStringLiteral("Nome do arquivo de remessa inválido."));
    // The folder is created when needed, and only after the documents, layout and name have been
    // accepted.
    if (!zv::privado::criaPasta(ArquivoRemessa.Diretorio))
        throw zv::Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(ArquivoRemessa.Diretorio)));
    const QString caminho = QDir(ArquivoRemessa.Diretorio).filePath(nome);
    // The content is complete before the file is opened: opening truncates, so an error while
    // building must come first to leave an earlier file of that name intact. A sequence that is
    // not a number is passed as 0.
    const QByteArray conteudo = montaRemessa(c, m_banco.sequencialRemessa().toInt(), zv::db::Relogio::agoraEstacao());
    QFile f(caminho);
    // A write shorter than the content is reported as a failure, so the path is answered only when
    // write accepted every byte.
    if (!zv::privado::abre(f, QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(caminho)));
    return caminho;
}

} // namespace zv::boletos
