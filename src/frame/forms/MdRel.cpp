/*
 * Builds the two base forms that reports are made from, each owning a report, its header band and
 * the configuration row that fills the header. The constructors place the elements against the
 * paper's usable width. The hook handed to configuraBase runs before printing: in TFrmMdRel it
 * loads a configuration not yet read and refreshes the report's rows before calling the subclass's
 * event. TformMDRel3 has read its configuration by the end of its constructor, so its hook goes
 * straight to the event.
 */
#include "frame/forms/MdRel.h"

#include "frame/session/EstadoLogin.h"
#include "frame/session/Configuracao.h"
#include "platform/report/Visualizador.h"
#include "platform/text/CpfCnpj.h"
#include "platform/report/FonteRelatorio.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

using namespace zv::rel;

namespace {

// The configuration row as report data: each column under the name the report reads it by
// (no row when the table has none).
Dados leConfiguracao(const QSqlDatabase& db, std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    const std::shared_ptr<const TConfiguracao> config = ConfiguracaoLoja().atual(db);
    QStringList nomes;
    QVariantList linha;
    for (const auto& [coluna, nome] : colunas) {
        nomes << QString::fromLatin1(nome);
        linha << config->valor(QString::fromLatin1(coluna));
    }
    // Names and values were appended in pairs, so they line up by position: {"dsCGC", "CNPJ"} puts
    // the value of dsCGC under the name CNPJ. With an empty table the values are dropped but the
    // names stay.
    return config->vazia() ? Dados(nomes) : Dados(nomes, {linha});
}

// What both bases fix: Letter in portrait, first-page header and last-page footer, printed when
// empty, the before-print event (after every open preview is maximised).
void configuraBase(Relatorio& r, std::function<void()> antes)
{
    r.definePapel(Papel::Carta);
    r.imprimeVazio = true;
    r.cabecalhoPrimeiraPagina = true;
    r.rodapeUltimaPagina = true;
    // The closure is kept inside the report and carries the form's pointer through `antes`. That
    // holds because the report is a member of the same form and is destroyed with it.
    r.antesDeImprimir = [antes = std::move(antes)] {
        Visualizador::maximizaTodos();
        antes();
    };
}

} // namespace

TFrmMdRel::TFrmMdRel(QWidget* parent)
    : TTelaMdi(parent)
    , ADOQryRelDados(db())
{
    setObjectName(QStringLiteral("FrmMdRel"));
    setWindowTitle(QStringLiteral("Modelo Relatório do Cadastro"));

    // The hook leads to the virtual QRMdRelBeforePrint. Reached this way after construction it
    // runs the subclass's override, which a direct call from this constructor would not.
    configuraBase(QRMdRel, [this] { antesDeImprimir(); });

    // Positions at the right are counted back from the usable width. The company text ends at l -
    // 68, clear of the page block that starts at l - 62, and both the page number (l - 31 + 29)
    // and the date (l - 62 + 60) end at l - 2.
    const double l = QRMdRel.larguraUtil();
    QRB1 = &QRMdRel.banda(TipoBanda::CabecalhoPagina, 25);
    QRB1->nome = QStringLiteral("QRB1");
    QRShape1 = &QRB1->retangulo(0, 0, l, 22, 0.3).chamado(QStringLiteral("QRShape1"));
    QRLblEmpresa = &QRB1->texto(2, 1.5, l - 70, 6.5, QStringLiteral("Nome da Empresa")).chamado(QStringLiteral("QRLblEmpresa"));
    QRLblEmpresa->fonte = fonteRelatorio(12, true);
    QRLblPrograma = &QRB1->texto(2, 8, l - 70, 5, QStringLiteral("Vorn - v 2.7 ->")).chamado(QStringLiteral("QRLblPrograma"));
    QRLblTitulo = &QRB1->texto(2, 14, l - 4, 7, QString()).chamado(QStringLiteral("QRLblTitulo"));
    QRLblTitulo->fonte = fonteRelatorio(11, true);
    QRLblTitulo->centralizado();
    QRLblPagina = &QRB1->texto(l - 62, 1.5, 30, 5, QStringLiteral("Página:")).aDireita().chamado(QStringLiteral("QRLblPagina"));
    QRSysData1 = &QRB1->sistema(l - 31, 1.5, 29, 5, Sistema::Pagina).chamado(QStringLiteral("QRSysData1"));
    QRSysData2 = &QRB1->sistema(l - 62, 8, 60, 5, Sistema::DataHora).aDireita().chamado(QStringLiteral("QRSysData2"));
}

double TFrmMdRel::cartaPaisagem()
{
    // The portrait width has to be taken before the paper changes, since the header moves by the
    // difference between the two.
    const double retrato = QRMdRel.larguraUtil();
    QRMdRel.definePapel(Papel::Carta, true);
    const double l = QRMdRel.larguraUtil();
    const double acrescimo = l - retrato;
    for (Elemento* e : {QRShape1, QRLblEmpresa, QRLblPrograma, QRLblTitulo})
        e->ret.setWidth(e->ret.width() + acrescimo);
    // These keep their width and only shift. If the usable width grew from 196 to 259, the
    // difference would be 63: the frame would widen from 196 to 259 and the page caption would
    // move from 134 to 197, still 62 from the right edge.
    for (Elemento* e : {QRLblPagina, QRSysData1, QRSysData2})
        e->ret.translate(acrescimo, 0);
    return l;
}

void TFrmMdRel::FormCreate()
{
    TTelaMdi::FormCreate();
    ADOQryConfig = leConfiguracao(db(), {{"dsMenPromocional", "dsMenPromocional"}, {"nmEmpresa", "nmEmpresa"},
                                         {"dsPrazoOrcamento", "dsPrazoOrcamento"}, {"dsEndereco", "dsEndereco"},
                                         {"dsCgc", "dsCgc"}, {"dsInscricao", "dsInscricao"}, {"dsCidade", "dsCidade"}});
    // Replaces the placeholder text set in the constructor, even when the configuration has no
    // row.
    QRLblEmpresa->texto = ADOQryConfig.valor(0, QStringLiteral("nmEmpresa")).toString();
    m_configAberta = true;
}

// The order matters: the subclass's event comes last, so it finds the configuration and the rows
// in place and can still change the report. The qualified FormCreate call bypasses virtual
// dispatch, so just the base step runs here and not a subclass's override.
void TFrmMdRel::antesDeImprimir()
{
    // A report laid out without being shown still gets its company header.
    if (!m_configAberta)
        TFrmMdRel::FormCreate();
    // A query that was not executed leaves the report's data alone, which is what preserves rows a
    // screen gave to QRMdRel itself.
    if (ADOQryRelDados.query().isActive())
        QRMdRel.defineDados(Dados::deConsulta(ADOQryRelDados));
    QRMdRelBeforePrint();
}

bool TFrmMdRel::Preview() { return QRMdRel.visualiza(this); }
bool TFrmMdRel::Print() { return QRMdRel.imprime(this); }

void TFrmMdRel::Redimensionar(QWidget* Sender)
{
    if (!Sender)
        return;
    Sender->repaint();
    const QScreen* tela = Sender->screen() ? Sender->screen() : QGuiApplication::primaryScreen();
    // For a child widget the corner is its parent's, not the desktop's. The size is that of the
    // full screen, including space a taskbar covers; with no screen found, the size is left as it
    // was.
    Sender->move(0, 0);
    if (tela)
        Sender->resize(tela->size());
}

TformMDRel3::TformMDRel3(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("formMDRel3"));
    setWindowTitle(QStringLiteral("formMDRel3"));

    configuraBase(QuickRep1, [this] { QuickRep1BeforePrint(); });

    const double l = QuickRep1.larguraUtil();
    const double x = 44; // texts to the right of the logo
    // The logo takes 0 to 40 and a gap of 4 follows. The texts then run from 44 to l - 52, leaving
    // 2 before the right-hand block at l - 50.
    const double lt = l - x - 52;
    QRBand1 = &QuickRep1.banda(TipoBanda::Titulo, 36);
    QRBand1->nome = QStringLiteral("QRBand1");
    qrImage = &QRBand1->imagem(0, 0, 40, 28, QImage()).chamado(QStringLiteral("qrImage"));
    qrNmEmpresa = &QRBand1->texto(x, 0, lt, 7, QString()).chamado(QStringLiteral("qrNmEmpresa"));
    qrNmEmpresa->fonte = fonteRelatorio(12, true);
    qrEndereco = &QRBand1->texto(x, 8, lt, 5, QString()).chamado(QStringLiteral("qrEndereco"));
    qrCNPJ = &QRBand1->texto(x, 13, lt, 5, QString()).chamado(QStringLiteral("qrCNPJ"));
    // The element's value stays as the configuration has it, and the punctuation goes into the
    // text being printed: 11222333000181 comes out as 11.222.333/0001-81.
    qrCNPJ->aoImprimir = [](QString& t, const Registro&) { t = qrCNPJPrint(t); };
    QRDBText2 = &QRBand1->texto(x, 18, lt, 5, QString()).chamado(QStringLiteral("QRDBText2"));
    QRDBText3 = &QRBand1->texto(x, 23, lt, 5, QString()).chamado(QStringLiteral("QRDBText3"));
    QRBand1->texto(l - 50, 0, 24, 5, QStringLiteral("Página")).aDireita().chamado(QStringLiteral("QRLabel1"));
    QRSysData1 = &QRBand1->sistema(l - 24, 0, 24, 5, Sistema::Pagina).chamado(QStringLiteral("QRSysData1"));
    QRBand1->texto(l - 50, 6, 50, 5, QStringLiteral("Data da impressão")).aDireita().chamado(QStringLiteral("QRLabel2"));
    QRSysData2 = &QRBand1->sistema(l - 50, 11, 28, 5, Sistema::Data).aDireita().chamado(QStringLiteral("QRSysData2"));
    QRSysData3 = &QRBand1->sistema(l - 20, 11, 20, 5, Sistema::Hora).aDireita().chamado(QStringLiteral("QRSysData3"));
    QRLabel8 = &QRBand1->texto(0, 30, l, 6, QStringLiteral("Nome do relatório. Está invisível")).centralizado().chamado(QStringLiteral("QRLabel8"));
    QRLabel8->fonte = fonteRelatorio(11, true);
    QRLabel8->visivel = false;

    // Has to come last, because it writes through the element pointers assigned above.
    FormCreate();
}

QImage TformMDRel3::CarregaLogo()
{
    const QByteArray logo = EstadoLogin().Configuracao(QStringLiteral("LogoMarca")).toByteArray();
    // The presence of bytes decides, not whether they decode: a stored logo that cannot be read
    // does not fall back to the file.
    if (!logo.isEmpty())
        return imagemDeBytes(logo);
    const QString arquivo = QDir::current().filePath(QStringLiteral("Logo_Cupom.JPG"));
    return QFile::exists(arquivo) ? QImage(arquivo) : QImage();
}

void TformMDRel3::FormCreate()
{
    qrImage->imagem = CarregaLogo();
    // The second name of each pair is the one `campo` must ask for below, such as "endereco" for
    // the column dsendereco. The picture in the band comes from CarregaLogo, not from the
    // logomarca value read here.
    adoQryCabecalho = leConfiguracao(TTelaMdi::db(), {{"logomarca", "logomarca"}, {"nmEmpresa", "nmEmpresa"},
                                                     {"dsendereco", "endereco"}, {"dsTelefone", "telefone"},
                                                     {"dsEmail", "email"}, {"dsCGC", "CNPJ"},
                                                     {"nrGarantiaPecas", "nrGarantiaPecas"},
                                                     {"nrGarantiaServicos", "nrGarantiaServicos"}});
    // The band's fields show the configuration row (empty texts when the table has no row).
    auto campo = [this](const char* nome) { return adoQryCabecalho.valor(0, QString::fromLatin1(nome)).toString(); };
    qrNmEmpresa->valor = campo("nmEmpresa");
    qrEndereco->valor = campo("endereco");
    qrCNPJ->valor = campo("CNPJ");
    QRDBText2->valor = campo("telefone");
    QRDBText3->valor = campo("email");
}

QString TformMDRel3::qrCNPJPrint(const QString& cnpj) { return zv::documento::formataCpfCnpj(cnpj); }

bool TformMDRel3::Preview() { return QuickRep1.visualiza(this); }
bool TformMDRel3::Print() { return QuickRep1.imprime(this); }

#include "moc_MdRel.cpp"
