// The product screen's field handlers: typed keys refused, exits that rewrite or check a field,
// the picture, the screens opened for one product and the SPED page's header.
#include "TesteCdProduto.h"
#include "ServidoresTeste.h"
#include "products/comum/AberturaProduto.h"
#include "products/tela/EtiquetasProduto.h"
#include "products/tela/ListaCadastroProdutos.h"

#include "frame/forms/MdCadastro.h"
#include "frame/store/FuncoesRede.h"
#include "platform/ui/FiltroTeclado.h"
#include "frame/util/FuncoesTexto.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zv::teste;

namespace {

const QString SemImagem = QStringLiteral("Imagem não inserida");
const QString ErroImagem = QStringLiteral("Erro ao carregar imagem");

QByteArray jpeg(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray b;
    QBuffer buffer(&b);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG");
    return b;
}

// A screen of the goods-receipt subsystem as the product screen sees it: what it was handed.
class TelaDoProduto : public QWidget, public zv::cadprodutos::AberturaProduto {
public:
    void abreProduto(const zv::cadprodutos::ProdutoAberto& p) override
    {
        recebido = p;
        visivelAoReceber = isVisible();
    }
    zv::cadprodutos::ProdutoAberto recebido;
    bool visivelAoReceber = true;
};

class CdProdutoCampos : public TesteCdProduto {
protected:
    // Product 12 (packaging, reference, weight, purchase factor) in group 1 with factor 2,5; product
    // 13 plain; supplier 100 (not a maker) and maker 200.
    void catalogo()
    {
        cadastrosBasicos();
        sql(QStringLiteral("UPDATE Grupo SET vlFator = 2.5 WHERE cdGrupo = 1"));
        produto({12, QStringLiteral("PARAFUSO 3MM"),
                 {{QStringLiteral("dsProdutoNota"), QStringLiteral("PARAFUSO SEXTAVADO 3MM")},
                  {QStringLiteral("dsEmbalagem"), QStringLiteral("CX")},
                  {QStringLiteral("dsReferencia"), QStringLiteral("PX-3")},
                  {QStringLiteral("nrPeso"), 1.5},
                  {QStringLiteral("Fator_Compra"), QStringLiteral("3")}}});
        produto({13, QStringLiteral("ARRUELA")});
    }

    void lista(TFrmCdProduto* t, const QString& texto)
    {
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
        processa();
        listaPorCodigo(t, texto);
    }

    // Product `codigo` on the data page, in a change.
    void alterando(TFrmCdProduto* t, int codigo)
    {
        lista(t, QString::number(codigo));
        mostra(t, codigo);
        // The picture of the load would come 250 ms later, in the middle of the test.
        t->TimerLoadImagem->stop();
        clica(t->BtnMdAlterar);
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    }

    // Leaves a field for another one, as Tab does.
    static void sai(QWidget* de, QWidget* para)
    {
        de->setFocus(Qt::OtherFocusReason);
        processa();
        para->setFocus(Qt::TabFocusReason);
        processa();
    }

    // A screen registered for one product; it goes away with the test.
    TelaDoProduto*& registraTelaDoProduto(const QString& chave)
    {
        m_telas.insert(chave);
        registraTela(chave, [this](QWidget*) {
            m_ultima = new TelaDoProduto;
            m_ultima->setObjectName(QStringLiteral("TelaDoProduto"));
            return m_ultima;
        });
        return m_ultima;
    }

    TelaDoProduto* m_ultima = nullptr;
};

int colunaNaGrade(QWidget* pagina, QWidget* w)
{
    auto* g = qobject_cast<QGridLayout*>(pagina->layout());
    for (int i = 0; g && i < g->count(); ++i) {
        QLayout* caixa = g->itemAt(i)->layout();
        if (caixa && caixa->indexOf(w) >= 0) {
            int linha, coluna, linhas, colunas;
            g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            return coluna;
        }
    }
    return -1;
}

// Keys that never reach the description and the invoice name; accented letters do.
TEST_F(CdProdutoCampos, CaracteresProibidosNaDescricaoENaNota)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    struct Caso {
        const char* digitado;
        const char* fica;
    };
    const Caso casos[] = {
        {"PREGO?|", "PREGO"},
        {"Nº1ª°§¬¢£³²¹", "N1"},
        {"AÇÃO é ótima", "AÇÃO é ótima"},
    };
    for (QLineEdit* campo : {t->EdtDescricao, t->EdtNotaFiscal}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(campo->objectName().toStdString() + " '" + c.digitado + "'");
            // Entering the invoice name leaves the description, which may fill it: clear it after.
            campo->setFocus(Qt::TabFocusReason);
            processa();
            campo->clear();
            digita(campo, QString::fromUtf8(c.digitado));
            EXPECT_EQ(campo->text(), QString::fromUtf8(c.fica));
        }
    }
    EXPECT_TRUE(zv::cadprodutos::PaginaGeral::CaracterProibido(QChar(u'?')));
    EXPECT_FALSE(zv::cadprodutos::PaginaGeral::CaracterProibido(QChar(u'ç')));
}

// Leaving the description trims it and names the invoice when that is empty; leaving the invoice
// name fills it from the description when empty, then trims it.
TEST_F(CdProdutoCampos, DescricaoENomeDaNotaNaSaida)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    const QString oitenta = QStringLiteral("PARAFUSO ").repeated(9).left(80);
    struct Caso {
        QLineEdit* deixado;
        QString descricao;
        QString nota;
        QString descricaoFica;
        QString notaFica;
    };
    const Caso casos[] = {
        // The description holds its 40 characters; the invoice name takes at most 50 of them.
        {t->EdtDescricao, oitenta, QString(), oitenta.left(40).trimmed(), oitenta.left(40).trimmed().left(50)},
        {t->EdtDescricao, QStringLiteral("  PREGO 2  "), QStringLiteral("PREGO NOTA"), QStringLiteral("PREGO 2"),
         QStringLiteral("PREGO NOTA")},
        {t->EdtNotaFiscal, QStringLiteral("ARRUELA"), QString(), QStringLiteral("ARRUELA"), QStringLiteral("ARRUELA")},
        {t->EdtNotaFiscal, QStringLiteral("ARRUELA"), QStringLiteral("  NOTA  "), QStringLiteral("ARRUELA"),
         QStringLiteral("NOTA")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.deixado->objectName().toStdString() + " '" + c.descricao.toStdString() + "' '" + c.nota.toStdString() + "'");
        t->EdtDescricao->setText(c.descricao);
        t->EdtNotaFiscal->setText(c.nota);
        sai(c.deixado, t->EdtReferencia);
        EXPECT_EQ(t->EdtDescricao->text(), c.descricaoFica);
        EXPECT_EQ(t->EdtNotaFiscal->text(), c.notaFica);
    }
    // Browsing: the fields are locked and leaving them changes nothing.
    clica(t->BtnMdCancelar);
    t->EdtNotaFiscal->setText(QString());
    sai(t->EdtDescricao, t->EdtReferencia);
    EXPECT_TRUE(t->EdtNotaFiscal->text().isEmpty());
}

// The barcode on leaving: a 7-character code must be a scale code (starting with 2); any other
// non-empty code is checked as a GTIN. The field keeps its text in every case.
TEST_F(CdProdutoCampos, CodigoDeBarrasNaSaida)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    const QString balanca =
        QStringLiteral("O código de barras com 7 caracteres no caso de código de balança, tem que começar com o número 2 (dois)!");
    struct Caso {
        const char* codigo;
        bool avisa;
        const char* aviso; // empty: the GTIN validator's own text
    };
    const Caso casos[] = {
        {"1234567", true, "balanca"},
        {"2123456", false, ""},
        {"", false, ""},
        {"   ", false, ""},
        {"7894900011517", false, ""},
        {"7894900011518", true, ""},
        {"12345", true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        mensagens().limpa();
        t->EdtCodFabrica->setText(QString::fromLatin1(c.codigo));
        sai(t->EdtCodFabrica, t->EdtReferencia);
        EXPECT_EQ(t->EdtCodFabrica->text(), QString::fromLatin1(c.codigo));
        ASSERT_EQ(mensagens().registros().size(), c.avisa ? 1u : 0u) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        if (!c.avisa)
            continue;
        const auto& r = mensagens().registros().front();
        EXPECT_EQ(r.tipo, zv::Mensagens::Tipo::Aviso);
        if (QByteArray(c.aviso) == "balanca")
            EXPECT_EQ(r.texto, balanca);
        else
            EXPECT_EQ(r.titulo, QStringLiteral("Atenção")) << r.texto.toStdString();
    }
    EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo) << "Enter turns into Tab again";
}

// Weight and maximum-stock exits: empty reads 0, three decimals.
TEST_F(CdProdutoCampos, SaidaDosPesosEDaQuantidadeMaxima)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    struct Caso {
        QLineEdit* campo;
        const char* digitado;
        const char* fica;
    };
    const Caso casos[] = {
        {t->EdtPeso, "", "0,000"},
        {t->EdtPeso, "1,5", "1,500"},
        {t->EdtPesoBruto, "", "0,000"},
        {t->EdtPesoBruto, "2", "2,000"},
        {t->EdtPesoBruto, "0,1234", "0,123"},
        // The maximum stock keeps three decimals as the weights do, whatever the quantity decimals
        // (two here): 12,375 of a product sold by weight is not 12,38.
        {t->EdtQtdMaxima, "", "0,000"},
        {t->EdtQtdMaxima, " ", "0,000"},
        {t->EdtQtdMaxima, "12,5", "12,500"},
        {t->EdtQtdMaxima, "12,375", "12,375"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo->objectName().toStdString() + " '" + c.digitado + "'");
        c.campo->setText(QString::fromUtf8(c.digitado));
        sai(c.campo, t->EdtReferencia);
        EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.fica));
    }
    // A text that is not a number is refused and stays for the user to correct.
    t->EdtPeso->setText(QStringLiteral("1,2,3"));
    EXPECT_THROW(t->pgGeral->EdtPesoExit(), zv::Erro);
    EXPECT_EQ(t->EdtPeso->text(), QStringLiteral("1,2,3"));
    // The key filter of numbers: letters never get in.
    t->EdtPesoBruto->clear();
    digita(t->EdtPesoBruto, QStringLiteral("1a.5"));
    EXPECT_EQ(t->EdtPesoBruto->text(), QStringLiteral("1,5"));
}

// The FCI control code: letters past F are dropped; a code typed in part is refused on leaving,
// an empty one or a whole one passes.
TEST_F(CdProdutoCampos, CodigoDeControleDaFci)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    QLineEdit* fci = t->edtCdControleFCI;
    fci->setReadOnly(false); // as for goods of origin 3, 5 or 8
    // The edit's mask (dashes and upper case) is the fiscal part's; the dropped keys are these.
    const auto semTracos = [](const QString& t) { return RemoveTexto(t, QStringLiteral("-")).toUpper(); };
    digita(fci, QStringLiteral("0aGhZz9F"));
    EXPECT_EQ(semTracos(fci->text()), QStringLiteral("0A9F"));

    const QString inteiro = QStringLiteral("0123ABCD-0123-4567-89AB-0123456789AB");
    struct Caso {
        QString texto;
        bool recusa;
    };
    const Caso casos[] = {
        {QString(), false},
        {QStringLiteral("----"), false},
        {QStringLiteral("A").repeated(31), true},
        {inteiro.left(35), true},
        {inteiro, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        mensagens().limpa();
        fci->setText(c.texto);
        sai(fci, t->EdtMercosul);
        if (c.recusa) {
            ASSERT_EQ(mensagens().registros().size(), 1u);
            EXPECT_EQ(mensagens().registros().front().texto, QStringLiteral("O código de controle da FCI deve possuir 32 caracteres!"));
            EXPECT_EQ(mensagens().registros().front().titulo, QStringLiteral("Atenção"));
            EXPECT_EQ(QApplication::focusWidget(), fci) << "the focus goes back to the code";
        } else {
            EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().ultimo().toStdString();
        }
        EXPECT_EQ(semTracos(fci->text()), semTracos(c.texto));
    }
}

// An additional code holds 20 characters at most: once there, every typed key is dropped, on the
// grid and in the cell editor (backspace too); Delete still works.
TEST_F(CdProdutoCampos, CodigoAdicionalDeVinteCaracteres)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Especificacao);
    processa();
    QTableWidget* g = t->SgCodigos;
    const QString vinte = QStringLiteral("12345678901234567890");
    g->item(0, 0)->setText(vinte);
    g->item(0, 1)->setText(vinte.left(19));
    g->setCurrentCell(0, 0);
    g->setFocus();
    tecla(g, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
    EXPECT_EQ(g->item(0, 0)->text(), vinte) << "typing over a full cell";
    EXPECT_EQ(g->viewport()->findChild<QLineEdit*>(), nullptr) << "no editor was opened";

    g->editItem(g->item(0, 0));
    processa();
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->deselect();
    editor->setCursorPosition(20);
    tecla(editor, Qt::Key_Backspace);
    tecla(editor, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    EXPECT_EQ(editor->text(), vinte);
    editor->setCursorPosition(0);
    tecla(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), vinte.mid(1));
    tecla(editor, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    EXPECT_EQ(editor->text(), QStringLiteral("9") + vinte.mid(1)) << "below 20 the cell takes keys again";
    g->setCurrentCell(0, 1);
    processa();
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("9") + vinte.mid(1));
}

// "Isento de código Anvisa" writes ISENTO and locks the code; clearing it opens the code again and
// takes ISENTO away (another code stays).
TEST_F(CdProdutoCampos, IsentoDeCodigoAnvisa)
{
    catalogo();
    EstadoLogin().ramoAtividade = QStringLiteral("D");
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    const QColor janela = QApplication::palette().color(QPalette::Base);
    const QColor info = QApplication::palette().color(QPalette::ToolTipBase);
    struct Caso {
        const char* antes;
        bool marca;
        const char* fica;
        bool leitura;
        QColor cor;
    };
    const Caso casos[] = {
        {"123", true, "ISENTO", true, info},
        {"ISENTO", false, "", false, janela},
        {"4567", false, "4567", false, janela},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.antes);
        t->EdtAnvisa->setText(QString::fromLatin1(c.antes));
        t->chkAnvisa->setChecked(!c.marca);
        clica(t->chkAnvisa);
        EXPECT_EQ(t->chkAnvisa->isChecked(), c.marca);
        EXPECT_EQ(t->EdtAnvisa->text(), QString::fromLatin1(c.fica));
        EXPECT_EQ(t->EdtAnvisa->isReadOnly(), c.leitura);
        EXPECT_EQ(t->EdtAnvisa->palette().color(QPalette::Base), c.cor);
    }
}

// A title click sorts the list by that column; a column the list cannot order by (a memo or BLOB)
// is refused with the message and the list stays as it was.
TEST_F(CdProdutoCampos, TituloDaListaOrdenaOuRecusaMemo)
{
    catalogo();
    produto({14, QStringLiteral("ABRACADEIRA")});
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("1"));
    const auto codigos = [t] {
        QStringList r;
        for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
            r << t->ADOQryConsulta->record(i).value(QStringLiteral("Código")).toString();
        return r;
    };
    ASSERT_EQ(codigos(), (QStringList{QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")}));
    const int descricao = t->ADOQryConsulta->record().indexOf(QStringLiteral("Descrição"));
    ASSERT_GE(descricao, 0);
    mensagens().limpa();
    Q_EMIT t->DBGrid1->horizontalHeader()->sectionClicked(descricao);
    processa();
    t->lista->aguardaContagem();
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("14"), QStringLiteral("13"), QStringLiteral("12")}));
    EXPECT_TRUE(mensagens().textos().isEmpty());

    // A listing with a long-text column: its title is refused and the listing stays.
    t->ADOQryConsulta->setQuery(QStringLiteral("SELECT cdProduto AS \"Código\", dsEspecificacao AS \"Especificacao\" FROM "
                                               "Produto ORDER BY cdProduto"),
                                db());
    processa();
    Q_EMIT t->DBGrid1->horizontalHeader()->sectionClicked(1);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor "
                                                               "selecionar outra coluna com tipo diferente !")});
    EXPECT_EQ(t->ADOQryConsulta->record().fieldName(1), QStringLiteral("Especificacao"));
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")}));
}

// "Pedido" (Ctrl+Alt+P) shows and hides the order quantity when the store hides it; the stock
// quantity takes its place meanwhile. With the order shown by the store the item does nothing.
TEST_F(CdProdutoCampos, PedidoMostraEOculta)
{
    catalogo();
    struct Caso {
        const char* mostraPedido;
        bool visivelAoAbrir;
    };
    for (const Caso c : {Caso{"N", false}, Caso{"S", true}}) {
        SCOPED_TRACE(c.mostraPedido);
        EstadoLogin().MostraPedido = QString::fromLatin1(c.mostraPedido);
        TFrmCdProduto* t = abreProdutos();
        ASSERT_NE(t, nullptr);
        lista(t, QStringLiteral("12"));
        mostra(t, 12);
        const int pedido = colunaNaGrade(t->TbSheetGeral, t->LblQtdREal);
        const int estoque = colunaNaGrade(t->TbSheetGeral, t->LblQtdContabil);
        ASSERT_GE(pedido, 0);
        EXPECT_EQ(!t->LblQtdREal->isHidden(), c.visivelAoAbrir);
        const bool alterna = !c.visivelAoAbrir;
        t->aaaa1->trigger();
        EXPECT_EQ(!t->LblQtdREal->isHidden(), c.visivelAoAbrir != alterna);
        EXPECT_EQ(!t->EdtQtdReal->isHidden(), c.visivelAoAbrir != alterna);
        EXPECT_EQ(colunaNaGrade(t->TbSheetGeral, t->LblQtdContabil), estoque);
        tecla(t->EdtDescricao, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(!t->LblQtdREal->isHidden(), c.visivelAoAbrir);
        EXPECT_EQ(colunaNaGrade(t->TbSheetGeral, t->LblQtdContabil), alterna ? pedido : estoque)
            << "the stock pair takes the order's place";
        if (alterna) {
            t->aaaa1->trigger();
            EXPECT_EQ(colunaNaGrade(t->TbSheetGeral, t->LblQtdContabil), estoque);
        }
        fecha(QStringLiteral("MiProdutos"));
    }
}

// The details memo takes Enter as a new line while it has the focus.
TEST_F(CdProdutoCampos, MemoSuspendeEnterComoTab)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Especificacao);
    processa();
    auto& filtro = zv::FiltroTeclado::instancia();
    filtro.defineModo(zv::FiltroTeclado::Modo::Completo);
    t->Memo1->setFocus(Qt::TabFocusReason);
    processa();
    EXPECT_EQ(filtro.modo(), zv::FiltroTeclado::Modo::SemEnter);
    t->edtANP->setFocus(Qt::TabFocusReason);
    processa();
    EXPECT_EQ(filtro.modo(), zv::FiltroTeclado::Modo::Completo);
}

// "Excluir Foto" needs tag 862: the path, the picture and the label are cleared; the stored path
// stays until the product is saved.
TEST_F(CdProdutoCampos, ExcluirFotoPedeODireito)
{
    catalogo();
    const QString guardado = QDir(QDir::tempPath()).filePath(QStringLiteral("zv-nao-existe/12.jpg"));
    sql(QStringLiteral("UPDATE Produto SET dsCaminho = :c WHERE cdProduto = 12"), {{"c", guardado}});
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito);
        if (direito)
            permite(862, QStringLiteral("V"));
        TFrmCdProduto* t = abreProdutos();
        ASSERT_NE(t, nullptr);
        alterando(t, 12);
        ASSERT_EQ(t->edtdsCaminho->text(), guardado);
        t->Image1->setPixmap(QPixmap::fromImage(QImage::fromData(jpeg(20, 20))));
        mensagens().limpa();
        EXPECT_EQ(t->BtnExFotos->text(), QStringLiteral("Excluir Foto"));
        clica(t->BtnExFotos);
        EXPECT_EQ(mensagens().textos(), direito ? QStringList() : QStringList{AcessoNegado});
        EXPECT_EQ(t->edtdsCaminho->text().isEmpty(), direito);
        EXPECT_EQ(t->Image1->pixmap().isNull(), direito);
        if (direito) {
            EXPECT_EQ(t->lblLoadingImage->text(), SemImagem);
            EXPECT_FALSE(t->lblLoadingImage->isHidden());
        }
        EXPECT_EQ(um(QStringLiteral("SELECT dsCaminho FROM Produto WHERE cdProduto = 12")).toString(), guardado);
        fecha(QStringLiteral("MiProdutos"));
    }
}

// "Inserir Foto": with tag 862 the picked file goes to the image server under the store's CNPJ,
// named after the workstation and the user; its address fills the path and the picture is shown.
TEST_F(CdProdutoCampos, InserirFotoEnviaEMostra)
{
    catalogo();
    ServidorFtpTeste ftp("img", "pkwRONTEVH");
    const quint16 portaFtp = ftp.inicia();
    ServidorHttp http;
    const QByteArray foto = jpeg(30, 20);
    http.resposta = [&](const ServidorHttp::Pedido&) { return ServidorHttp::Resposta{200, foto, "Content-Type: image/jpeg\r\n"}; };
    const quint16 portaHttp = http.inicia();
    sql(QStringLiteral("UPDATE Configuracao SET dsFTPImagens = :f, dsUrlImagens = :u"),
        {{"f", QStringLiteral("127.0.0.1:%1").arg(portaFtp)}, {"u", QStringLiteral("http://127.0.0.1:%1").arg(portaHttp)}});
    EstadoLogin().dsCGC = QStringLiteral("11222333000181");
    EstadoLogin().nmUsuario = QStringLiteral("MARIA");
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("foto.jpg"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(foto);
    }
    DefineEscolhaImagem([&] { return arquivo; });

    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 13);
    mensagens().limpa();
    EXPECT_EQ(t->BtnFotos->text(), QStringLiteral("Inserir Foto"));
    clica(t->BtnFotos);
    EXPECT_EQ(mensagens().textos(), QStringList{AcessoNegado});
    EXPECT_TRUE(ftp.arquivos().isEmpty()) << "nothing is sent without the right";
    fecha(QStringLiteral("MiProdutos"));

    permite(862, QStringLiteral("V"));
    t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 13);
    mensagens().limpa();
    clica(t->BtnFotos);
    DefineEscolhaImagem({});
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().ultimo().toStdString();
    const auto enviados = ftp.arquivos();
    ASSERT_EQ(enviados.size(), 1);
    const QString remoto = enviados.keys().first();
    const QString prefixo = QStringLiteral("11222333000181/") + zv::cadprodutos::PaginaGeral::NomeComputador() + QStringLiteral("_MARIA_");
    EXPECT_TRUE(remoto.startsWith(prefixo) && remoto.endsWith(QStringLiteral("foto.jpg"))) << remoto.toStdString();
    EXPECT_LE(zv::cadprodutos::PaginaGeral::NomeComputador().size(), 16);
    EXPECT_EQ(t->edtdsCaminho->text(), QStringLiteral("http://127.0.0.1:%1/imagens/").arg(portaHttp) + remoto);
    EXPECT_FALSE(t->Image1->pixmap().isNull());
    EXPECT_TRUE(t->lblLoadingImage->isHidden());
}

// The picture timer loads the stored picture of the list's product: none, a file, a link, or a
// failure; it runs once per load.
TEST_F(CdProdutoCampos, TimerDaFoto)
{
    catalogo();
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("p.jpg"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg(10, 10));
    }
    quint16 fechada;
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        fechada = s.serverPort();
    }
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("12"));
    mostra(t, 12);
    EXPECT_TRUE(t->TimerLoadImagem->isActive()) << "the load starts the picture timer";
    EXPECT_EQ(t->lblLoadingImage->text(), SemImagem) << "until the timer runs, the load shows no picture";
    EXPECT_TRUE(t->Image1->pixmap().isNull());
    struct Caso {
        QString caminho;
        bool foto;
        QString rotulo; // empty: hidden
    };
    const Caso casos[] = {
        {QString(), false, SemImagem},
        {arquivo, true, QString()},
        {QDir(pasta.path()).filePath(QStringLiteral("falta.jpg")), false, ErroImagem},
        {QStringLiteral("http://127.0.0.1:%1/p.jpg").arg(fechada), false, ErroImagem},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        sql(QStringLiteral("UPDATE Produto SET dsCaminho = :c WHERE cdProduto = 12"), {{"c", c.caminho}});
        t->Image1->setPixmap(QPixmap::fromImage(QImage::fromData(jpeg(20, 20))));
        t->TimerLoadImagem->start();
        t->pgGeral->TimerLoadImagemTimer();
        EXPECT_FALSE(t->TimerLoadImagem->isActive()) << "one shot";
        EXPECT_EQ(!t->Image1->pixmap().isNull(), c.foto);
        EXPECT_EQ(t->lblLoadingImage->isHidden(), c.rotulo.isEmpty());
        if (!c.rotulo.isEmpty()) {
            EXPECT_EQ(t->lblLoadingImage->text(), c.rotulo);
        }
    }
}

// "Listar Entradas do Produto..." and the batch button open the goods-receipt screens once that
// subsystem registers them, handing over the product; without them they stay disabled.
TEST_F(CdProdutoCampos, TelasAbertasParaOProduto)
{
    catalogo();
    EstadoLogin().habilitaLoteValidade = true;
    // The product library registers its own entries window: a stand-in takes its place here.
    registraTela(QStringLiteral("TfrmListarEntradas"), {});
    {
        TFrmCdProduto* t = abreProdutos();
        ASSERT_NE(t, nullptr);
        lista(t, QStringLiteral("12"));
        mostra(t, 12);
        EXPECT_FALSE(t->Listarentradasdoproduto1->isEnabled());
        EXPECT_FALSE(t->BtnIteLote->isEnabled());
        fecha(QStringLiteral("MiProdutos"));
    }
    TelaDoProduto*& ultima = registraTelaDoProduto(QStringLiteral("TfrmListarEntradas"));
    registraTelaDoProduto(QStringLiteral("TFrmcdLote"));
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("12"));
    mostra(t, 12);
    ASSERT_TRUE(t->Listarentradasdoproduto1->isEnabled());

    t->Listarentradasdoproduto1->trigger();
    processa();
    ASSERT_NE(ultima, nullptr);
    EXPECT_EQ(ultima->recebido.cdProduto, 12);
    EXPECT_EQ(ultima->recebido.descricao, QStringLiteral("PARAFUSO 3MM"));
    EXPECT_FALSE(ultima->visivelAoReceber) << "filled before it is shown";
    EXPECT_TRUE(ultima->isVisible());
    ultima->close();
    processa();

    // The batches: the product screen waits disabled until the batch screen closes.
    ASSERT_TRUE(t->BtnIteLote->isEnabled());
    ultima = nullptr;
    clica(t->BtnIteLote);
    ASSERT_NE(ultima, nullptr);
    EXPECT_EQ(ultima->recebido.cdProduto, 12);
    EXPECT_EQ(ultima->recebido.origem, QStringLiteral("P"));
    EXPECT_FALSE(t->isEnabled());
    ultima->close();
    for (int i = 0; i < 3; ++i) {
        processa();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(t->isEnabled());

    // An empty list: nothing to list.
    lista(t, QStringLiteral("99999"));
    mensagens().limpa();
    ultima = nullptr;
    t->Listarentradasdoproduto1Click();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Nenhum produto selecionado.")});
    EXPECT_EQ(ultima, nullptr);
}

// "Imprimir Etiquetas..." hands the product shown on the form to the label writers the pricing
// library adds; with no writer it does nothing.
TEST_F(CdProdutoCampos, EtiquetasEntregamOProdutoAosGanchos)
{
    catalogo();
    sql(QStringLiteral("UPDATE Produto SET vlAtacado = 4.5, vlAtacadoNovo = 4.5, cdFabricante = '7891234567895', "
                       "dsReferencia = 'REF-1', dsPrateleira = 'P2' WHERE cdProduto = 12"));
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("12"));
    mostra(t, 12);
    mensagens().limpa();
    t->ImprimirEtiquetas1->trigger();
    EXPECT_TRUE(mensagens().textos().isEmpty());

    QList<zv::cadprodutos::EtiquetaProduto> recebidos;
    const int chave = zv::cadprodutos::ganchosEtiquetas().registra(
        [&](QWidget* tela, const zv::cadprodutos::EtiquetaProduto& e) {
            EXPECT_EQ(tela, t);
            recebidos << e;
        });
    t->ImprimirEtiquetas1->trigger();
    zv::cadprodutos::ganchosEtiquetas().remove(chave);
    ASSERT_EQ(recebidos.size(), 1);
    const zv::cadprodutos::EtiquetaProduto& e = recebidos.first();
    EXPECT_EQ(e.cdProduto, QStringLiteral("12"));
    EXPECT_EQ(e.nmProduto, QStringLiteral("PARAFUSO 3MM"));
    EXPECT_EQ(e.cdFabricante, QStringLiteral("7891234567895"));
    EXPECT_EQ(e.referencia, QStringLiteral("REF-1"));
    EXPECT_EQ(e.prateleira, QStringLiteral("P2"));
    EXPECT_EQ(e.fornecedor, QStringLiteral("100"));
    EXPECT_EQ(e.fabricante, QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(e.preco, 4.5);
}

// On the list page the labels are of the row the user chose, not of the product last shown on the
// data pages.
TEST_F(CdProdutoCampos, EtiquetasNaListaSaoDaLinhaEscolhida)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("1"));
    mostra(t, 12);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    processa();
    ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("Código"), 13));
    processa();
    QList<zv::cadprodutos::EtiquetaProduto> recebidos;
    const int chave = zv::cadprodutos::ganchosEtiquetas().registra(
        [&](QWidget*, const zv::cadprodutos::EtiquetaProduto& e) { recebidos << e; });
    t->ImprimirEtiquetas1->trigger();
    zv::cadprodutos::ganchosEtiquetas().remove(chave);
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos.first().cdProduto, QStringLiteral("13"));
    EXPECT_EQ(recebidos.first().nmProduto, QStringLiteral("ARRUELA"));
}

// F1 runs the registry's help and then the screen's own context.
TEST_F(CdProdutoCampos, AjudaDaTela)
{
    catalogo();
    QList<int> contextos;
    const int chave = TFrmMdCadastro::ajudas().registra([&](int c) { contextos << c; });
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    tecla(t->edtConsulta, Qt::Key_F1);
    TFrmMdCadastro::ajudas().remove(chave);
    EXPECT_EQ(contextos, (QList<int>{0, 4}));
}

// The SPED page's header and factor fields from the list's product; an empty list leaves them.
TEST_F(CdProdutoCampos, CamposDoFatorNoSped)
{
    catalogo();
    EstadoLogin().ramoAtividade = QStringLiteral("D");
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    lista(t, QStringLiteral("1"));
    mostra(t, 12);
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Sped);
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    processa();
    const std::pair<QLineEdit*, const char*> esperados[] = {
        {t->Edit14, "12"},
        {t->Edit15, "PARAFUSO 3MM"},
        {t->EdtEmbalagem2, "CX"},
        {t->EdtReferencia2, "PX-3"},
        {t->EdtGrupo, "1 | FERRAGENS"},
        {t->EdtSubGrupo, "10 | PREGOS"},
        {t->EdtFatorVenda, "1,50000"},
        {t->EdtMultiplicador, "2,500"},
        {t->EdtFatorCompra, "3"},
        {t->EdtPVFator, "3,75"},
    };
    for (const auto& [campo, texto] : esperados)
        EXPECT_EQ(campo->text(), QString::fromUtf8(texto)) << campo->objectName().toStdString();
    t->GBFator->show(); // shown for one installation only
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    foto(t->window(), QStringLiteral("cdproduto-campos-sped.png"));

    // Moving to the next product refreshes the header.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    processa();
    clica(t->BtnMdProximo);
    EXPECT_EQ(t->Edit14->text(), QStringLiteral("13"));
    EXPECT_EQ(t->EdtPVFator->text(), QStringLiteral("0,00")) << "no weight, no factor price";

    // An empty list: the page keeps what it showed.
    lista(t, QStringLiteral("99999"));
    ASSERT_FALSE(t->temRegistroAtual());
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
    processa();
    mensagens().limpa();
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    processa();
    EXPECT_EQ(t->Edit14->text(), QStringLiteral("13"));
    EXPECT_EQ(t->Edit15->text(), QStringLiteral("ARRUELA"));
}

// Supplier and maker names chosen: the code (and the supplier's state) of that person; an empty or
// unknown name clears them; between equal names the chosen person stays.
TEST_F(CdProdutoCampos, NomesDeFornecedorEFabricante)
{
    catalogo();
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (300, 'FABRICA LUA', 'F', 'S'), "
                       "(400, 'CLIENTE SOL', 'C', 'S')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (300, 'S')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUF, dsCidade) VALUES (300, 'RJ', 'RIO'), (400, 'BA', 'SALVADOR')"));
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);

    struct Fornecedor {
        const char* nome;
        const char* codigoAntes;
        const char* codigo;
        const char* uf;
    };
    const Fornecedor fornecedores[] = {
        {"DISTRIBUIDORA SOL", "", "100", "MG"},
        {"FABRICA LUA", "", "200", "SP"},
        {"FABRICA LUA", "300", "300", "RJ"},
        {"CLIENTE SOL", "100", "", ""},
        {"NINGUEM", "100", "", ""},
        {"", "100", "", ""},
    };
    for (const Fornecedor& f : fornecedores) {
        SCOPED_TRACE(f.nome);
        t->CbxCdFornecedor->setText(QString::fromLatin1(f.codigoAntes));
        t->Edt_Uf_Forneced->setText(QStringLiteral("XX"));
        t->CbxFornecedor->setText(QString::fromLatin1(f.nome));
        t->pgGeral->CbxFornecedorChange();
        EXPECT_EQ(t->CbxCdFornecedor->text(), QString::fromLatin1(f.codigo));
        EXPECT_EQ(t->Edt_Uf_Forneced->text(), QString::fromLatin1(f.uf));
    }

    struct Fabricante {
        const char* nome; // null: no item chosen
        const char* codigoAntes;
        const char* codigo;
    };
    const Fabricante fabricantes[] = {
        {"FABRICA LUA", "", "200"},
        {"FABRICA LUA", "300", "300"},
        {"DISTRIBUIDORA SOL", "200", ""}, // a supplier that is not a maker
        {nullptr, "200", ""},
    };
    for (const Fabricante& f : fabricantes) {
        SCOPED_TRACE(f.nome ? f.nome : "(nenhum)");
        t->EdtCdFabricante->setText(QString::fromLatin1(f.codigoAntes));
        t->CbxFabricante->clear();
        if (f.nome) {
            t->CbxFabricante->addItem(QString::fromLatin1(f.nome));
            t->CbxFabricante->setCurrentIndex(0);
        }
        t->pgGeral->CbxFabricanteChange();
        EXPECT_EQ(t->EdtCdFabricante->text(), QString::fromLatin1(f.codigo));
    }
    // The user's pick in the maker box runs the same rule.
    t->EdtCdFabricante->clear();
    t->CbxFabricante->clear();
    t->CbxFabricante->addItems({QStringLiteral("DISTRIBUIDORA SOL"), QStringLiteral("FABRICA LUA")});
    Q_EMIT t->CbxFabricante->activated(1);
    t->CbxFabricante->setCurrentIndex(1);
    Q_EMIT t->CbxFabricante->activated(1);
    EXPECT_EQ(t->EdtCdFabricante->text(), QStringLiteral("200"));

    // "|" never enters the name boxes.
    t->CbGrupo->setReadOnly(false);
    t->CbGrupo->clear();
    for (const QChar c : QStringLiteral("A|B"))
        tecla(t->CbGrupo, c == u'|' ? int(Qt::Key_Bar) : int(c.unicode()), Qt::NoModifier, QString(c));
    EXPECT_EQ(t->CbGrupo->text(), QStringLiteral("AB"));
}

// Leaving the group or subgroup code looks it up as Enter does.
TEST_F(CdProdutoCampos, SaidaDoGrupoEDoSubgrupo)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    struct Caso {
        QLineEdit* deixado;
        const char* grupo;
        const char* subgrupo;
        const char* grupoFica;
        const char* nomeGrupo;
        const char* subgrupoFica;
        const char* nomeSubgrupo;
        bool pedeGrupo;
    };
    const Caso casos[] = {
        {t->EdtCdGrupo, "1", "", "1", "FERRAGENS", "", "", false},
        {t->EdtCdGrupo, "9", "", "", "", "", "", false},
        {t->EdtcdSubGrupo, "1", "10", "1", "FERRAGENS", "10", "PREGOS", false},
        {t->EdtcdSubGrupo, "1", "11", "1", "FERRAGENS", "", "", false},
        {t->EdtcdSubGrupo, "", "10", "", "", "10", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.deixado->objectName().toStdString() + " " + c.grupo + "/" + c.subgrupo);
        t->EdtCdGrupo->setText(QString::fromLatin1(c.grupo));
        // Leaving the group must find its name itself.
        t->CbGrupo->setText(c.deixado == t->EdtCdGrupo ? QString() : QString::fromLatin1(c.nomeGrupo));
        t->EdtcdSubGrupo->setText(QString::fromLatin1(c.subgrupo));
        t->CmbSubGrupo->clear();
        mensagens().limpa();
        sai(c.deixado, t->EdtQtdMinima);
        EXPECT_EQ(t->EdtCdGrupo->text(), QString::fromLatin1(c.grupoFica));
        EXPECT_EQ(t->CbGrupo->text(), QString::fromLatin1(c.nomeGrupo));
        EXPECT_EQ(t->EdtcdSubGrupo->text(), QString::fromLatin1(c.subgrupoFica));
        EXPECT_EQ(t->CmbSubGrupo->text(), QString::fromLatin1(c.nomeSubgrupo));
        EXPECT_EQ(mensagens().textos(), c.pedeGrupo ? QStringList{QStringLiteral("Digite o grupo do produto!")} : QStringList());
    }
    // Going back to fill the empty group is not nagged about it.
    t->EdtCdGrupo->clear();
    t->EdtcdSubGrupo->setText(QStringLiteral("10"));
    mensagens().limpa();
    sai(t->EdtcdSubGrupo, t->EdtCdGrupo);
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// Pictures of the General page after a change and of the factor fields (looked at).
TEST_F(CdProdutoCampos, FotoDaPaginaGeral)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos();
    ASSERT_NE(t, nullptr);
    alterando(t, 12);
    t->EdtDescricao->setText(QStringLiteral("  PARAFUSO SEXTAVADO 5MM  "));
    t->EdtNotaFiscal->clear();
    sai(t->EdtDescricao, t->EdtNotaFiscal);
    t->EdtPeso->setText(QStringLiteral("0,25"));
    sai(t->EdtPeso, t->EdtPesoBruto);
    t->pgGeral->TimerLoadImagemTimer();
    processa();
    EXPECT_EQ(t->EdtNotaFiscal->text(), QStringLiteral("PARAFUSO SEXTAVADO 5MM"));
    foto(t->window(), QStringLiteral("cdproduto-campos-geral.png"));
}

} // namespace
