/*
 * Builds two example reports, one on each of the report bases, and checks the pages they produce
 * as well as their preview and exported files. The first groups logged events by option, from a
 * query; the second lists rows held in memory. A report lays out its bands when constructed, and
 * monta() turns them into pages whose items the tests look up by name or read as text. The fixture
 * writes the company's details to the database and sets the logo in the session, which the
 * headings draw on.
 */
#include "frame/session/EstadoLogin.h"
#include "PreviaRelatorio.h"
#include "Zip.h"
#include "frame/forms/MdRel.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "platform/db/Consulta.h"
#include "platform/report/Pintor.h"
#include "platform/report/Visualizador.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <unzip.h>

using zv::teste::leDoZip;

using namespace zv::teste;
using namespace zv::rel;

namespace {


// An example report on the older base: the event log of a period, grouped by option code, with
// a sum and a count per group and a grand total. Not in the menu; it proves the base.
class TFrmRelEventos : public TFrmMdRel {
public:
    // Counts how often the report was built, as QRMdRelBeforePrint adds one each time.
    int antesDeImprimir = 0;

    TFrmRelEventos(const QDate& de, const QDate& ate)
    {
        QRLblTitulo->texto = QStringLiteral("Eventos de %1 a %2").arg(de.toString(QStringLiteral("dd/MM/yyyy")), ate.toString(QStringLiteral("dd/MM/yyyy")));
        // The group breaks when cdOpcao changes, so the rows must come sorted by it first;
        // otherwise one option would appear in several groups. BETWEEN includes both end dates.
        ADOQryRelDados.prepara(QStringLiteral("SELECT cdOpcao, dtEvento, hrEvento, dsEvento, vlValor FROM LogEventos "
                                              "WHERE dtEvento BETWEEN :de AND :ate ORDER BY cdOpcao, dtEvento, cdSequencial"));
        ADOQryRelDados.executa({{"de", de}, {"ate", ate}});

        // The value column is placed from the right edge, at l - 40 with a width of 40, so it ends
        // at the margin whatever the paper's width.
        const double l = QRMdRel.larguraUtil();
        Banda& colunas = QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
        colunas.texto(0, 0, 22, 5, QStringLiteral("Data")).negrito();
        colunas.texto(24, 0, 18, 5, QStringLiteral("Hora")).negrito();
        colunas.texto(44, 0, 100, 5, QStringLiteral("Evento")).negrito();
        colunas.texto(l - 40, 0, 40, 5, QStringLiteral("Valor")).negrito().aDireita();
        colunas.linha(0, 5.5, l, 5.5);
        // The header and footer belong to the group and so print once per option; the names given
        // by chamado() are what the tests use to find them.
        Grupo& opcao = QRMdRel.grupo(QStringLiteral("cdOpcao"));
        opcao.cabecalho(7).calculado(0, 1, 80, 5, [](const Registro& r) { return QStringLiteral("Opção ") + r[QStringLiteral("cdOpcao")].toString(); })
            .negrito().chamado(QStringLiteral("QRLblOpcao"));
        Banda& rodape = opcao.rodape(7);
        // A count needs no field, hence the empty name. The quoted part of the mask is printed as
        // it stands, giving "200 eventos".
        rodape.total(44, 1, 60, 5, Agregado::Contagem, QString()).comMascara(QStringLiteral("0 'eventos'")).chamado(QStringLiteral("QRExprQtd"));
        rodape.total(l - 40, 1, 40, 5, Agregado::Soma, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprSoma"));
        // The fields repeat the positions of the column headings, 0, 24, 44 and l - 40; move one
        // and its heading has to move too.
        Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
        det.campo(0, 0, 22, 5, QStringLiteral("dtEvento")).comMascara(QStringLiteral("dd/mm/yyyy"));
        det.campo(24, 0, 18, 5, QStringLiteral("hrEvento"));
        det.campo(44, 0, 100, 5, QStringLiteral("dsEvento"));
        det.campo(l - 40, 0, 40, 5, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
        // Printed once at the end, also when there are no rows, where the total reads 0,00.
        Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 9);
        resumo.linha(0, 1, l, 1);
        resumo.texto(44, 2, 60, 5, QStringLiteral("Total geral")).negrito();
        resumo.total(l - 40, 2, 40, 5, Agregado::Soma, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).negrito().aDireita()
            .chamado(QStringLiteral("QRExprTotal"));
    }

protected:
    void QRMdRelBeforePrint() override { ++antesDeImprimir; }
};

// The same kind of screen on the newer base, over rows computed in memory.
class TFrmRelLista3 : public TformMDRel3 {
public:
    TFrmRelLista3()
    {
        // The title label has to be made visible as well as given a text, or it is left out of the
        // page.
        QRLabel8->texto = QStringLiteral("Lista de teste");
        QRLabel8->visivel = true;
        QuickRep1.defineDados(Dados({QStringLiteral("nome")}, {{QStringLiteral("Primeiro")}, {QStringLiteral("Segundo")}}));
        QuickRep1.banda(TipoBanda::Detalhe, 5).campo(0, 0, 80, 5, QStringLiteral("nome"));
    }
};


// Encodes a small blue picture in the given format. Blue tells it apart from the green file that
// the logo test writes to disk.
QByteArray imagemEm(const char* formato)
{
    QImage img(30, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return bytes;
}

} // namespace

// Fills in the company's details before each test and starts without a logo, so that a report
// shows one only where a test supplies it.
class MdRel : public TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET nmEmpresa = :n, dsEndereco = :e, dsCGC = :c, dsTelefone = :t, dsEmail = :m "
                                             "WHERE cdConfiguracao = 1"),
                        {{"n", QStringLiteral("Loja Exemplo Ltda")}, {"e", QStringLiteral("Rua das Flores, 100 - Centro")},
                         {"c", QStringLiteral("12345678000190")}, {"t", QStringLiteral("(31) 3333-4444")}, {"m", QStringLiteral("loja@exemplo.com.br")}});
        EstadoLogin().defineConfiguracao(QStringLiteral("LogoMarca"), QByteArray());
    }
    void TearDown() override
    {
        // The logo lives in the session and not in the fixture, so it is taken out again for the
        // tests that follow.
        EstadoLogin().defineConfiguracao(QStringLiteral("LogoMarca"), QVariant());
        TesteBanco::TearDown();
    }

    // Events over March 2026: option "01" every day, "02" every other day, and one in April.
    void eventos(int n)
    {
        zv::db::Consulta ins(db(), QStringLiteral("INSERT INTO LogEventos (dtEvento, hrEvento, dsEvento, vlValor, cdOpcao) VALUES (:d, :h, :e, :v, :o)"));
        // Every third event, where i % 3 is 0, goes to option "02" and the rest to "01". The
        // values repeat 0, 1.25, 2.50 and 3.75, and the days run from 1 to 31 and start over.
        for (int i = 0; i < n; ++i)
            ins.executa({{"d", QDate(2026, 3, 1 + i % 31)}, {"h", QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))},
                         {"e", QStringLiteral("Evento %1").arg(i + 1)}, {"v", 1.25 * (i % 4)}, {"o", i % 3 == 0 ? QStringLiteral("02") : QStringLiteral("01")}});
        // Lies one day past the period, with a value large enough to show in the totals if the
        // filter let it in.
        ins.executa({{"d", QDate(2026, 4, 1)}, {"h", QStringLiteral("08:00:00")}, {"e", QStringLiteral("Fora do período")}, {"v", 1000.0}, {"o", QStringLiteral("01")}});
    }

    QTemporaryDir m_tmp;
};

TEST_F(MdRel, CabecalhoDaEmpresaGruposEPaginasDoModeloAntigo)
{
    eventos(300);
    auto tela = std::make_unique<TFrmRelEventos>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Modelo Relatório do Cadastro"));
    auto m = tela->QRMdRel.monta();
    // Once for the whole report, however many pages it has.
    EXPECT_EQ(tela->antesDeImprimir, 1);
    EXPECT_EQ(m->tamanho, QSizeF(215.9, 279.4)) << "Letter, portrait";
    const int paginas = m->quantidadePaginas();
    ASSERT_GE(paginas, 7);
    // The heading has to be repeated on each page, with the page number counting from 1.
    for (int p = 0; p < paginas; ++p) {
        EXPECT_EQ(m->item(p, QStringLiteral("QRLblEmpresa"))->texto, QStringLiteral("Loja Exemplo Ltda"));
        EXPECT_EQ(m->item(p, QStringLiteral("QRLblPrograma"))->texto, QStringLiteral("Vorn - v 2.7 ->"));
        EXPECT_EQ(m->item(p, QStringLiteral("QRLblTitulo"))->texto, QStringLiteral("Eventos de 01/03/2026 a 31/03/2026"));
        EXPECT_EQ(m->item(p, QStringLiteral("QRLblPagina"))->texto, QStringLiteral("Página:"));
        EXPECT_EQ(m->item(p, QStringLiteral("QRSysData1"))->texto, QString::number(p + 1));
        EXPECT_EQ(m->item(p, QStringLiteral("QRSysData2"))->texto, QStringLiteral("16/03/2026 10:00:00"));
        EXPECT_EQ(m->item(p, QStringLiteral("QRShape1"))->tipo, ItemPagina::Tipo::Retangulo);
    }
    // Option 01 has the 200 events with i % 3 != 0, option 02 the other 100; April stays out.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblOpcao")), (QStringList{"Opção 01", "Opção 02"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprQtd")), (QStringList{"200 eventos", "100 eventos"}));
    // Worked out again from the rule in eventos(), apart from the report's own sums. Twelve events
    // in a row give 15 for option 01 and 7.5 for 02; 25 such rounds make 375 and 187.5, together
    // 562.5.
    double soma01 = 0, soma02 = 0;
    for (int i = 0; i < 300; ++i)
        (i % 3 == 0 ? soma02 : soma01) += 1.25 * (i % 4);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprSoma")), (QStringList{zv::formataNumero(soma01), zv::formataNumero(soma02)}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprTotal")), QStringList{zv::formataNumero(soma01 + soma02)});
    EXPECT_FALSE(m->textos().contains(QStringLiteral("Fora do período")));
    // Only the detail rows are counted here, not the group headers, footers or the summary.
    EXPECT_EQ(m->linhas.size(), 300u);
}

TEST_F(MdRel, VisualizaImprimeEmPdfEExportaPlanilhaERtf)
{
    eventos(120);
    auto tela = std::make_unique<TFrmRelEventos>(QDate(2026, 3, 1), QDate(2026, 3, 31));
    bool maximizado = false;
    QString pagina;
    // Queued before Preview(), which blocks while its window is open; the timer then fires inside
    // that window's event loop. Accepting the window is what lets Preview() return true.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<Visualizador*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        processa(30);
        maximizado = v->windowState() & Qt::WindowMaximized;
        pagina = v->findChild<QLabel*>(QStringLiteral("lblPagina"))->text();
        foto(v);
        v->accept();
    });
    EXPECT_TRUE(tela->Preview());
    EXPECT_TRUE(maximizado);
    EXPECT_TRUE(pagina.startsWith(QStringLiteral("Página 1 de ")));

    const QString pdf = m_tmp.filePath(QStringLiteral("eventos.pdf"));
    tela->QRMdRel.salvaPdf(pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GT(f.size(), 3000);

    const QString xlsx = m_tmp.filePath(QStringLiteral("eventos.xlsx"));
    tela->QRMdRel.salvaXlsx(xlsx);
    // An xlsx file is a zip archive, and the first sheet's cells are in this entry.
    const QByteArray folha = leDoZip(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(folha.contains("<t>Evento 120</t>"));
    EXPECT_TRUE(folha.contains("<t>Valor</t>"));
    // The value is a number with a decimal point and not the masked text "3,75", so the
    // spreadsheet can calculate with it.
    EXPECT_TRUE(folha.contains("<v>3.75</v>"));

    const QString rtf = m_tmp.filePath(QStringLiteral("eventos.rtf"));
    tela->QRMdRel.salvaRtf(rtf);
    QFile g(rtf);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_TRUE(g.readAll().contains("Loja Exemplo Ltda"));
    // The preview and the three exports each build the report anew, which makes four.
    EXPECT_EQ(tela->antesDeImprimir, 4);

    auto m = tela->QRMdRel.monta();
    zv::teste::fotoPagina(*m, 0, QStringLiteral("mdrel-pagina1.png"));
}

// With no events in the period there is no group to print, yet the page still carries the headings
// and the grand total.
TEST_F(MdRel, SemLinhasImprimeSoOCabecalho)
{
    zv::db::executa(db(), QStringLiteral("DELETE FROM Configuracao"));
    TFrmRelEventos tela(QDate(2026, 3, 1), QDate(2026, 3, 31));
    auto m = tela.QRMdRel.monta();
    ASSERT_EQ(m->quantidadePaginas(), 1);
    // Without a configuration row the company name is empty.
    EXPECT_EQ(m->textos(0), (QStringList{"Página:", "1", "Vorn - v 2.7 ->", "16/03/2026 10:00:00", "Eventos de 01/03/2026 a 31/03/2026",
                                         "Data", "Hora", "Evento", "Valor", "Total geral", "0,00"}));
}

TEST_F(MdRel, CabecalhoDoModeloNovoComLogoCnpjEDataDaImpressao)
{
    const QString anterior = QDir::currentPath();
    // The logo file is looked for by a relative name, so the test moves to a temporary folder,
    // where no other copy can be picked up. The previous folder is restored after the cases.
    QDir::setCurrent(m_tmp.path());
    struct Caso {
        const char* nome;
        QByteArray logo;
        bool arquivo;
        bool temImagem;
    } casos[] = {
        {"JPEG do login", imagemEm("JPEG"), false, true},
        {"bitmap do login", imagemEm("BMP"), true, true},
        {"arquivo Logo_Cupom.JPG", QByteArray(), true, true},
        {"sem logo", QByteArray(), false, false},
    };
    // Covers a logo from the session, from the file, from both and from neither. The file left by
    // the case before is removed first, or it would supply a logo where none is expected.
    for (const Caso& c : casos) {
        EstadoLogin().defineConfiguracao(QStringLiteral("LogoMarca"), c.logo);
        QFile::remove(QStringLiteral("Logo_Cupom.JPG"));
        if (c.arquivo) {
            QImage img(30, 20, QImage::Format_RGB32);
            img.fill(Qt::green);
            ASSERT_TRUE(img.save(QStringLiteral("Logo_Cupom.JPG"), "JPEG"));
        }
        TFrmRelLista3 rel;
        EXPECT_EQ(rel.windowTitle(), QStringLiteral("formMDRel3"));
        auto m = rel.QuickRep1.monta();
        ASSERT_EQ(m->quantidadePaginas(), 1) << c.nome;
        const ItemPagina* logo = m->item(0, QStringLiteral("qrImage"));
        EXPECT_EQ(logo != nullptr, c.temImagem) << c.nome;
        // When both exist, the file is green and the session's picture blue, so one pixel tells
        // which was used. The comparison is a threshold because JPEG doesn't keep colours exact.
        if (logo && !c.logo.isEmpty()) {
            EXPECT_GT(logo->imagem.pixelColor(5, 5).blue(), 200) << c.nome << ": the login's logo wins over the file";
        }
        EXPECT_EQ(m->item(0, QStringLiteral("qrCNPJ"))->texto, QStringLiteral("12.345.678/0001-90"));
        if (c.arquivo && c.logo.isEmpty())
            zv::teste::fotoPagina(*m, 0, QStringLiteral("mdrel3-logo.png"));
    }
    QDir::setCurrent(anterior);

    TFrmRelLista3 rel;
    auto m = rel.QuickRep1.monta();
    // The last case left the session without a logo, so only texts are expected. The number stored
    // as 12345678000190 is printed with its mask.
    EXPECT_EQ(m->textos(0), (QStringList{"Loja Exemplo Ltda", "Página", "1", "Data da impressão", "Rua das Flores, 100 - Centro",
                                         "16/03/2026", "10:00:00", "12.345.678/0001-90", "(31) 3333-4444", "loja@exemplo.com.br",
                                         "Lista de teste", "Primeiro", "Segundo"}));
    zv::teste::fotoPagina(*m, 0, QStringLiteral("mdrel3-pagina1.png"));

    // The title stays out until the subclass shows it; the CNPJ edit mask.
    rel.QRLabel8->visivel = false;
    EXPECT_FALSE(rel.QuickRep1.monta()->textos(0).contains(QStringLiteral("Lista de teste")));
    // A text that already has the mask comes back as it was and isn't masked twice.
    EXPECT_EQ(TformMDRel3::qrCNPJPrint(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12.345.678/0001-90"));
}

// The widget starts off the corner and small, so that both the move to 0, 0 and the change to the
// screen's size are seen. The report's rows play no part.
TEST_F(MdRel, RedimensionarOcupaATelaInteira)
{
    TFrmRelEventos tela(QDate(2026, 3, 1), QDate(2026, 3, 1));
    QWidget outra;
    outra.move(50, 60);
    outra.resize(200, 100);
    tela.Redimensionar(&outra);
    EXPECT_EQ(outra.pos(), QPoint(0, 0));
    EXPECT_EQ(outra.size(), QGuiApplication::primaryScreen()->size());
}
