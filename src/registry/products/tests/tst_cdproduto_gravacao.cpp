// The writes of the product screen's save: a new product (next code under the lock, satellite
// rows, event log after the commit, the "Inclusão ok!" question), a change (update, additional
// codes, event log and price-change record inside its transaction), the branch list and the
// branch prices of cloud replication, and what a failure before or after a commit leaves behind.
#include "TesteCdProduto.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Conexao.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Esquema.h"
#include "products/tela/ListaCadastroProdutos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>

using namespace zv::teste;

// Texts compared as standard strings, which the failure message shows whole.
#define EXPECT_TEXTO(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())

namespace {

// The save's writes without the checks before them (those are the save button's).
struct Gravacao : TFrmCdProduto {
    static void novo(TFrmCdProduto* t) { (t->*(&Gravacao::GravaProdutoNovo))(); }
    static void altera(TFrmCdProduto* t) { (t->*(&Gravacao::GravaProdutoAlterado))(); }
};

const QString InclusaoOk = QStringLiteral("Inclusão ok!\rDeseja cadastrar outro produto semelhante a este?");
const QString AlteradoOk = QStringLiteral("Produto alterado com sucesso!");

class CdProdutoGravacao : public TesteCdProduto {
protected:
    // Products 12 (barcode, three additional codes, a retail promotion) and 120.
    void catalogo()
    {
        cadastrosBasicos();
        produto({12, QStringLiteral("PARAFUSO 3MM"),
                 aVenda({{QStringLiteral("dsProdutoNota"), QStringLiteral("PARAFUSO SEXTAVADO 3MM")},
                         {QStringLiteral("cdFabricante"), QStringLiteral("7891234567895")},
                         {QStringLiteral("dsMercosul"), QStringLiteral("73181500")},
                         {QStringLiteral("vlCompra"), 6.5},
                         {QStringLiteral("nrCustofinal_v"), 7.25},
                         {QStringLiteral("dtCadastro"), QDate(2020, 5, 4)}}),
                 QStringLiteral("S")});
        produto({120, QStringLiteral("PREGO 12X12"), {{QStringLiteral("cdClassificacaoFiscal"), 2}}});
        for (const char* c : {"3", "99", "1000"})
            sql(QStringLiteral("INSERT INTO CodAdicional (cdAdicional, cdProduto) VALUES (:c, 12)"), {{"c", QString::fromLatin1(c)}});
    }

    // Cloud replication configured for the store of CNPJ 12.345.678/0001-90; branches 300 (this
    // store, by its CNPJ) and 301. Set before the screen opens: it reads the settings then.
    void nuvem(bool lojaEhFilial = true)
    {
        EstadoLogin().SyncProdutoNuvem = true;
        EstadoLogin().dsIPMaquinaVirtual = QStringLiteral("10.0.0.9");
        EstadoLogin().dsCGC = QStringLiteral("12.345.678/0001-90");
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES "
                           "(301, 'FILIAL NORTE', 'I', 'S', 'J')"));
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (301, '99888777000166')"));
        sql(QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (301)"));
        if (!lojaEhFilial)
            return;
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES "
                           "(300, 'LOJA MATRIZ', 'I', 'S', 'J')"));
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (300, '12345678000190')"));
        sql(QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (300)"));
    }

    // The screen from its menu item, listing the codes that begin with 1 (the new codes too).
    TFrmCdProduto* abre()
    {
        TFrmCdProduto* t = abreProdutos();
        if (t)
            listaPorCodigo(t, QStringLiteral("1"));
        return t;
    }

    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }

    // New, answered "empty product", then the fields a product needs.
    void preencheNovo(TFrmCdProduto* t)
    {
        if (t->PgCtrolMdCadastro->currentWidget() != t->TBSheetMdCadastroDados)
            mostra(t, 12);
        ASSERT_TRUE(t->BtnMdNovo->isEnabled());
        mensagens().responde({false});
        clica(t->BtnMdNovo);
        ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
        t->EdtDescricao->setText(QStringLiteral("martelo de unha"));
        t->EdtNotaFiscal->setText(QStringLiteral("martelo unha 27mm"));
        escolhe(t->EdtUnd, QStringLiteral("UN"));
        t->CbxCdFornecedor->setText(QStringLiteral("100"));
        t->EdtCdFabricante->setText(QStringLiteral("200"));
        t->EdtCdGrupo->setText(QStringLiteral("1"));
        t->EdtcdSubGrupo->setText(QStringLiteral("10"));
        escolhe(t->CbxTributacao, QStringLiteral("T1"));
        escolhe(t->CbxST, QStringLiteral("000"));
        t->edtcdclass->setText(QStringLiteral("1"));
        t->EdtMercosul->setText(QStringLiteral("73181500"));
        t->EdtValCompra->setText(QStringLiteral("7,00"));
        t->EdtValor->setText(QStringLiteral("12,50"));
        t->EdtVlatacado->setText(QStringLiteral("11,00"));
        t->LblCustoFinal->setText(QStringLiteral("8,40"));
        t->EdtCodFabrica->setText(QStringLiteral("7890000000017"));
        t->EdtReferencia->setText(QStringLiteral("mt-27"));
        t->EdtcEAN->setText(QStringLiteral("17890000000014"));
        t->SgCodigos->item(0, 0)->setText(QStringLiteral(" 111 "));
        t->SgCodigos->item(0, 3)->setText(QStringLiteral("222"));
    }

    // A value as the expectations write it: numbers without trailing zeros (both engines).
    static QString texto(const QVariant& v)
    {
        if (v.isNull())
            return QStringLiteral("NULL");
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
        if (v.typeId() == QMetaType::Double || decimal.match(v.toString()).hasMatch())
            return QString::number(v.toDouble());
        return v.toString();
    }
    QString linha(const QString& colunas, const QString& tabela, const QString& onde, QSqlDatabase base = {})
    {
        zv::db::Consulta q(base.isValid() ? base : db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(colunas, tabela, onde));
        q.executa();
        QStringList linhas;
        while (q.proxima()) {
            QStringList r;
            for (int i = 0; i < q.registro().count(); ++i)
                r << texto(q.valor(i));
            linhas << r.join(QLatin1Char('|'));
        }
        return linhas.join(QLatin1Char('/'));
    }
    int conta(const QString& tabela, const QString& onde = QStringLiteral("1 = 1"))
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, onde)).toInt();
    }
    QString logErros()
    {
        QFile f(CaminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// A new product: the next free code of the moment of the save (not the one proposed by New), the
// row from the screen's fields, its additional codes, promotion row and event row; "No" to the
// question leaves the screen browsing the saved product.
TEST_F(CdProdutoGravacao, NovoProdutoGravaLinhaSatelitesEEvento)
{
    catalogo();
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    preencheNovo(t);
    ASSERT_EQ(t->EdtCodProd->text(), QStringLiteral("121"));
    // Another workstation saved a product meanwhile with the code proposed here.
    produto({121, QStringLiteral("DE OUTRA ESTACAO")});

    mensagens().limpa();
    mensagens().responde({false});
    Gravacao::novo(t);
    EXPECT_EQ(mensagens().textos(), QStringList{InclusaoOk});
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("122"));
    EXPECT_TEXTO(linha(QStringLiteral("nmProduto, dsProdutoNota, dsReferencia, cdFabricante, cEAN, dsUnidade, cdGrupo, "
                                   "cdSubGrupo, cdPessoa, cdPessoa_1, vlPreco, vlPrecoNovo, vlAtacadoNovo, vlCompra, "
                                   "nrCustofinal_v, nrCustoFinal_V_Antes, dsAtivo, cdOperador, dsPromocao, dsPromocaoVarejo"),
                    QStringLiteral("Produto"), QStringLiteral("cdProduto = 122")),
              QStringLiteral("MARTELO DE UNHA|MARTELO UNHA 27MM|MT-27|7890000000017|17890000000014|UN|1|10|100|200|12.5|"
                             "12.5|11|7|8.4|8.4|S|7|N|N"));
    EXPECT_EQ(um(QStringLiteral("SELECT dtCadastro FROM Produto WHERE cdProduto = 122")).toDate(),
              zv::db::Relogio::dataExecucao());
    EXPECT_TEXTO(linha(QStringLiteral("cdAdicional"), QStringLiteral("CodAdicional"), QStringLiteral("cdProduto = 122 ORDER BY cdAdicional")),
              QStringLiteral("111/222"));
    EXPECT_TEXTO(linha(QStringLiteral("vlPreco, vlAtacado, dtInicio, dtFim, dsPromocao, dsPromocaoAtacado"),
                    QStringLiteral("ItePromocao"), QStringLiteral("cdProduto = 122")),
              QStringLiteral("0|0|NULL|NULL|N|N"));
    EXPECT_TEXTO(linha(QStringLiteral("dsLancamento, cdOpcao, cdUsuario"), QStringLiteral("LogEventos"), QStringLiteral("1 = 1")),
              QStringLiteral("122|1|7"));
    const QString evento = um(QStringLiteral("SELECT dsEvento FROM LogEventos")).toString();
    EXPECT_TRUE(evento.startsWith(QStringLiteral("Cadastro de produto ("))) << evento.toStdString();
    const QString xml = um(QStringLiteral("SELECT DadosAlteracao FROM LogEventos")).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<nmProduto>MARTELO DE UNHA</nmProduto>"))) << xml.toStdString();

    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());
    EXPECT_TRUE(t->BtnMdNovo->isEnabled());
    EXPECT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), 122) << "the list is on the saved product";
    EXPECT_TRUE(t->salvouOProduto);
    foto(t->window(), QStringLiteral("cdproduto-gravado.png"));
}

// A service is stored with unit "SER", which the save creates when it is missing; goods keep
// the unit chosen.
TEST_F(CdProdutoGravacao, ServicoGravaUnidadeSER)
{
    catalogo();
    sql(QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = 'SER'"));
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    preencheNovo(t);
    t->Label13->setText(QStringLiteral("Alí ISS%"));
    mensagens().responde({false});
    Gravacao::novo(t);
    EXPECT_EQ(um(QStringLiteral("SELECT dsUnidade FROM Produto WHERE cdProduto = 121")).toString(), QStringLiteral("SER"));
    EXPECT_TEXTO(linha(QStringLiteral("dsDescricaoUnidade, fracionado"), QStringLiteral("Unidade"), QStringLiteral("dsUnidade = 'SER'")),
              QStringLiteral("Serviços|0"));
}

// "Yes" to "Inclusão ok!": a further new product with the saved values, the barcodes, the
// references and the fiscal description emptied and the next code; its save adds that product.
TEST_F(CdProdutoGravacao, SimCadastraOutroSemelhante)
{
    catalogo();
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    preencheNovo(t);
    mensagens().responde({true});
    Gravacao::novo(t);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("122"));
    for (QLineEdit* e : {t->EdtCodFabrica, t->EdtcEAN, t->EdtReferencia, t->EdtNotaFiscal})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("martelo de unha"));
    EXPECT_EQ(t->EdtValor->text(), QStringLiteral("12,50"));
    EXPECT_EQ(t->PgCtrolDadosProdutos->currentIndex(), int(TFrmCdProduto::Geral));

    t->EdtNotaFiscal->setText(QStringLiteral("martelo unha 30mm"));
    mensagens().responde({false});
    Gravacao::novo(t);
    EXPECT_TEXTO(linha(QStringLiteral("cdProduto, dsProdutoNota, cdFabricante, dsReferencia, vlPreco"), QStringLiteral("Produto"),
                    QStringLiteral("nmProduto = 'MARTELO DE UNHA' ORDER BY cdProduto")),
              QStringLiteral("121|MARTELO UNHA 27MM|7890000000017|MT-27|12.5/122|MARTELO UNHA 30MM|||12.5"));
    // The additional barcodes are the first product's only: a scan of one finds one product.
    EXPECT_TEXTO(linha(QStringLiteral("cdProduto, cdAdicional"), QStringLiteral("CodAdicional"),
                       QStringLiteral("cdProduto IN (121, 122) ORDER BY cdProduto, cdAdicional")),
                 QStringLiteral("121|111/121|222"));
}

// A failure inside the transaction of a new product leaves nothing of it and cancels; a failure
// after the commit keeps the product, is logged and reported without "Inclusão cancelada", and
// the screen shows the saved product.
struct FalhaInclusao {
    const char* nome;
    void (*prepara)(CdProdutoGravacao*);
    bool gravado;
    const char* inicioMensagem;
};
void PrintTo(const FalhaInclusao& c, std::ostream* os) { *os << c.nome; }

class FalhaNaInclusao : public CdProdutoGravacao, public ::testing::WithParamInterface<FalhaInclusao> {
public:
    static void recusaTabela(CdProdutoGravacao* f, const char* tabela)
    {
        static_cast<FalhaNaInclusao*>(f)->recusa(QString::fromLatin1(tabela), QStringLiteral("INSERT"));
    }
    // An FCI number typed; its row is refused.
    static void fciRecusado(CdProdutoGravacao* f)
    {
        auto* t = qobject_cast<TFrmCdProduto*>(TelaAberta(QStringLiteral("MiProdutos")));
        t->edtCdControleFCI->setText(QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE"));
        recusaTabela(f, "FCI");
    }
    static void produtoDeOutraEstacao(CdProdutoGravacao* f)
    {
        static_cast<FalhaNaInclusao*>(f)->produto(
            {500, QStringLiteral("MARTELO DA OUTRA ESTACAO"), {{QStringLiteral("cdFabricante"), QStringLiteral("7890000000017")}}});
    }
};

TEST_P(FalhaNaInclusao, DeixaNadaOuOProdutoGravado)
{
    const FalhaInclusao& c = GetParam();
    catalogo();
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    preencheNovo(t);
    c.prepara(this);
    mensagens().limpa();
    Gravacao::novo(t);
    ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
    const QString m = mensagens().ultimo();
    EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.inicioMensagem))) << m.toStdString();
    EXPECT_EQ(m.contains(QStringLiteral("Inclusão cancelada")), !c.gravado);
    EXPECT_EQ(conta(QStringLiteral("Produto"), QStringLiteral("cdProduto = 121")), c.gravado ? 1 : 0);
    EXPECT_EQ(conta(QStringLiteral("CodAdicional"), QStringLiteral("cdProduto = 121")), c.gravado ? 2 : 0);
    EXPECT_EQ(conta(QStringLiteral("ItePromocao"), QStringLiteral("cdProduto = 121")), c.gravado ? 1 : 0);
    EXPECT_TRUE(logErros().contains(QStringLiteral("TFrmCdProduto.GravaProdutoNovo")));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());
    if (c.gravado) {
        EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("121")) << "the saved product stays shown";
        EXPECT_EQ(t->valorAtual(QStringLiteral("Código")).toInt(), 121);
        EXPECT_TRUE(t->salvouOProduto);
    } else {
        EXPECT_NE(t->EdtCodProd->text(), QStringLiteral("121")) << "cancelled: the list's product again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    CdProdutoGravacao, FalhaNaInclusao,
    ::testing::Values(
        FalhaInclusao{"LinhaDePromocaoRecusada", [](CdProdutoGravacao* f) { FalhaNaInclusao::recusaTabela(f, "ItePromocao"); },
                      false, "Inclusão cancelada\r"},
        FalhaInclusao{"NumeroFciRecusado", &FalhaNaInclusao::fciRecusado, false, "Inclusão cancelada\r"},
        FalhaInclusao{"CodigoDeBarrasCadastradoNoMeioTempo", &FalhaNaInclusao::produtoDeOutraEstacao, false,
                      "Inclusão cancelada\rEste código de barras já está cadastrado com o produto --> MARTELO DA OUTRA ESTACAO"},
        FalhaInclusao{"EventoRecusadoDepoisDaConfirmacao",
                      [](CdProdutoGravacao* f) { FalhaNaInclusao::recusaTabela(f, "LogEventos"); }, true,
                      "O produto 121 foi incluído, mas houve um erro ao concluir a gravação:\r"}),
    [](const ::testing::TestParamInfo<FalhaInclusao>& i) { return std::string(i.param.nome); });

// A change: one update of the row (previous final cost kept in "_antes", registration date and
// promotion flags untouched), the additional codes rewritten from the grid, the promotion row
// untouched, the event row with the changed row; the screen returns to browsing.
TEST_F(CdProdutoGravacao, AlteracaoReescreveCodigosENaoTocaAPromocao)
{
    catalogo();
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 12);
    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtDescricao->setText(QStringLiteral("parafuso 3mm inox"));
    t->EdtValor->setText(QStringLiteral("11,90"));
    t->LblCustoFinal->setText(QStringLiteral("7,80"));
    t->edtPromocaoVarejo->clear();
    t->edtPromocaoAtacado->clear();
    for (int col = 0; col < t->SgCodigos->columnCount(); ++col)
        t->SgCodigos->item(0, col)->setText(QString());
    t->SgCodigos->item(0, 0)->setText(QStringLiteral("1000"));
    t->SgCodigos->item(0, 2)->setText(QStringLiteral(" 45 "));
    mensagens().limpa();
    Gravacao::altera(t);
    EXPECT_EQ(mensagens().textos(), QStringList{AlteradoOk});
    EXPECT_TEXTO(linha(QStringLiteral("nmProduto, vlPreco, vlPrecoNovo, nrCustofinal_v, nrCustoFinal_V_Antes, dsPromocao, dsPromocaoVarejo"),
                    QStringLiteral("Produto"), QStringLiteral("cdProduto = 12")),
              QStringLiteral("PARAFUSO 3MM INOX|11.9|11.9|7.8|7.25|NULL|NULL"));
    EXPECT_EQ(um(QStringLiteral("SELECT dtCadastro FROM Produto WHERE cdProduto = 12")).toDate(), QDate(2020, 5, 4));
    EXPECT_TEXTO(linha(QStringLiteral("cdAdicional"), QStringLiteral("CodAdicional"), QStringLiteral("cdProduto = 12 ORDER BY cdAdicional")),
              QStringLiteral("1000/45"));
    EXPECT_TEXTO(linha(QStringLiteral("vlPreco, vlAtacado, dsPromocao"), QStringLiteral("ItePromocao"), QStringLiteral("cdProduto = 12")),
              QStringLiteral("3.5|3.25|S"));
    EXPECT_TEXTO(linha(QStringLiteral("dsLancamento, cdOpcao, cdUsuario"), QStringLiteral("LogEventos"), QStringLiteral("1 = 1")),
              QStringLiteral("12|1|7"));
    const QString evento = um(QStringLiteral("SELECT dsEvento FROM LogEventos")).toString();
    EXPECT_TRUE(evento.startsWith(QStringLiteral("Alteração de produto ("))) << evento.toStdString();
    EXPECT_TRUE(um(QStringLiteral("SELECT DadosAlteracao FROM LogEventos")).toString().contains(
        QStringLiteral("<nmProduto>PARAFUSO 3MM INOX</nmProduto>")));

    // Clearing every cell removes every additional code.
    clica(t->BtnMdAlterar);
    for (int col = 0; col < t->SgCodigos->columnCount(); ++col)
        t->SgCodigos->item(0, col)->setText(QString());
    mensagens().limpa();
    Gravacao::altera(t);
    EXPECT_EQ(mensagens().textos(), QStringList{AlteradoOk});
    EXPECT_EQ(conta(QStringLiteral("CodAdicional"), QStringLiteral("cdProduto = 12")), 0);
    EXPECT_TEXTO(linha(QStringLiteral("vlPreco, vlAtacado, dsPromocao"), QStringLiteral("ItePromocao"), QStringLiteral("cdProduto = 12")),
              QStringLiteral("3.5|3.25|S"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("12"));
    EXPECT_TRUE(t->salvouOProduto);
}

// The stock quantities are typed only where the configuration frees them: then a change writes
// them; otherwise the fields stay read-only, their hint names the setting, and the stock stays.
TEST_F(CdProdutoGravacao, EstoqueDigitadoSoComALiberacaoDaConfiguracao)
{
    catalogo();
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 4, nrQtdContab = 5 WHERE cdProduto = 12"));
    for (const bool liberado : {false, true}) {
        SCOPED_TRACE(liberado ? "liberado" : "travado");
        EstadoLogin().liberaEstoqueCadastro = liberado ? QStringLiteral("S") : QStringLiteral("N");
        TFrmCdProduto* t = abre();
        ASSERT_NE(t, nullptr);
        mostra(t, 12);
        EXPECT_TRUE(t->EdtQtdContabil->isReadOnly()) << "browsing";
        clica(t->BtnMdAlterar);
        ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
        for (QLineEdit* e : {t->EdtQtdReal, t->EdtQtdContabil}) {
            EXPECT_EQ(e->isReadOnly(), !liberado) << e->objectName().toStdString();
            EXPECT_EQ(e->toolTip().contains(QStringLiteral("Liberar para alterar a quantidade do estoque")), !liberado);
        }
        if (liberado) {
            t->EdtQtdContabil->selectAll();
            digita(t->EdtQtdContabil, QStringLiteral("12"));
            t->EdtQtdReal->selectAll();
            digita(t->EdtQtdReal, QStringLiteral("7"));
        }
        mensagens().limpa();
        Gravacao::altera(t);
        EXPECT_EQ(mensagens().textos(), QStringList{AlteradoOk});
        EXPECT_TEXTO(linha(QStringLiteral("nrQtdReal, nrQtdContab"), QStringLiteral("Produto"), QStringLiteral("cdProduto = 12")),
                     liberado ? QStringLiteral("7|12") : QStringLiteral("4|5"));
        EXPECT_TRUE(t->EdtQtdContabil->isReadOnly()) << "browsing again";
        t->close();
        processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A failure anywhere in the change's transaction (the event row, the price-change record) rolls
// it all back and shows only "Produto não pode ser alterado!" with the reason.
class FalhaNaAlteracao : public CdProdutoGravacao, public ::testing::WithParamInterface<const char*> {};

TEST_P(FalhaNaAlteracao, DesfazTudo)
{
    catalogo();
    recusa(QString::fromLatin1(GetParam()), QStringLiteral("INSERT"));
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 12);
    clica(t->BtnMdAlterar);
    t->EdtValor->setText(QStringLiteral("11,90"));
    t->EdtDescricao->setText(QStringLiteral("OUTRO NOME"));
    t->SgCodigos->item(0, 0)->setText(QString());
    mensagens().limpa();
    Gravacao::altera(t);
    ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Produto não pode ser alterado!\r"))) << mensagens().ultimo().toStdString();
    EXPECT_TEXTO(linha(QStringLiteral("nmProduto, vlPreco"), QStringLiteral("Produto"), QStringLiteral("cdProduto = 12")),
              QStringLiteral("PARAFUSO 3MM|10"));
    EXPECT_EQ(conta(QStringLiteral("CodAdicional"), QStringLiteral("cdProduto = 12")), 3);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
    EXPECT_EQ(conta(QStringLiteral("AlteracaoPreco")), 0);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_TRUE(t->EdtDescricao->isReadOnly());
    EXPECT_EQ(t->EdtDescricao->text(), QStringLiteral("PARAFUSO 3MM")) << "the stored product shown again";
    EXPECT_TRUE(logErros().contains(QStringLiteral("TFrmCdProduto.GravaProdutoAlterado")));
}

INSTANTIATE_TEST_SUITE_P(CdProdutoGravacao, FalhaNaAlteracao, ::testing::Values("LogEventos", "AlteracaoPreco"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// The promotion prices and the last purchase date are shown, never typed: a change does not write
// the promotion row, so a price typed there would be reported saved and then lost, and the date is
// the goods receipt's.
TEST_F(CdProdutoGravacao, PromocaoEUltimaEntradaSoMostradasNaAlteracao)
{
    catalogo();
    sql(QStringLiteral("UPDATE Produto SET dtCompra = :d WHERE cdProduto = 12"), {{"d", QDate(2025, 11, 3)}});
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 12);
    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->PgCtrolDadosProdutos->setCurrentWidget(t->TabSheetComposicaoPreco);
    for (QLineEdit* e : {t->edtPromocaoVarejo, t->edtPromocaoAtacado}) {
        const QString antes = e->text();
        e->setFocus();
        e->selectAll();
        digita(e, QStringLiteral("5,55"));
        EXPECT_EQ(e->text(), antes) << e->objectName().toStdString();
        EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
    }
    t->PgCtrolDadosProdutos->setCurrentWidget(t->TbSheetGeral);
    const QDate compra(2025, 11, 3);
    ASSERT_EQ(t->DtCompra->date(), compra);
    t->DtCompra->setFocus();
    digita(t->DtCompra, QStringLiteral("01012020"));
    EXPECT_EQ(t->DtCompra->date(), compra);
    mensagens().limpa();
    clica(t->BtnMdSalvar);
    processa();
    EXPECT_EQ(um(QStringLiteral("SELECT dtCompra FROM Produto WHERE cdProduto = 12")).toDate(), compra);
}

// The branch list: loaded with the product while branch synchronisation is on, none while it is off.
TEST_F(CdProdutoGravacao, ListaDeFiliaisDoProduto)
{
    catalogo();
    nuvem();
    sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (301, 12, 1, 1), "
                       "(300, 12, 1, 1), (301, 120, 1, 1)"));
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 12);
    ASSERT_TRUE(t->filiaisProduto.has_value());
    EXPECT_EQ(*t->filiaisProduto, (QList<int>{300, 301}));
    EstadoLogin().SyncProdutoNuvem = false;
    mostra(t, 120);
    EXPECT_FALSE(t->filiaisProduto.has_value());
}

// Branch prices of a change under cloud replication: every branch's row is rewritten from the
// list with the pending prices; this store's own branch carries the product exactly while it is
// active, also when the list lacks it.
TEST_F(CdProdutoGravacao, PrecosDasFiliaisNaAlteracao)
{
    struct Caso {
        const char* nome;
        QList<int> lista;
        bool ativo;
        const char* linhas;
    };
    const Caso casos[] = {
        {"own branch not listed, active", {301}, true, "300|12|11.9|9/301|12|11.9|9"},
        {"no branch listed, active", {}, true, "300|12|11.9|9"},
        {"own branch listed, inactive", {300, 301}, false, "301|12|11.9|9"},
    };
    catalogo();
    nuvem();
    // A row of another product and of a code that is no branch stay as they are.
    sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (301, 12, 1, 1), "
                       "(301, 120, 1, 1), (999, 12, 1, 1)"));
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mostra(t, 12);
        clica(t->BtnMdAlterar);
        t->filiaisProduto = c.lista;
        t->CkbAtivosD->setChecked(c.ativo);
        t->EdtValor->setText(QStringLiteral("11,90"));
        mensagens().limpa();
        Gravacao::altera(t);
        EXPECT_EQ(mensagens().textos(), QStringList{AlteradoOk});
        EXPECT_TEXTO(linha(QStringLiteral("cdFilial, cdProduto, vlPreco, vlAtacado"), QStringLiteral("iteFilialProduto"),
                        QStringLiteral("cdProduto = 12 AND cdFilial <> 999 ORDER BY cdFilial")),
                  QString::fromLatin1(c.linhas));
    }
    EXPECT_EQ(conta(QStringLiteral("iteFilialProduto"), QStringLiteral("cdFilial = 999 OR cdProduto = 120")), 2);
    EXPECT_EQ(conta(QStringLiteral("ProdutoAlteracoes"), QStringLiteral("CDPRODUTO = 12")), 1)
        << "the replication row of a change";
}

// Branch prices under cloud replication while another station changed one of them: the change
// that would rewrite that branch's price is refused, naming the product, nothing written; left
// alone, the branch rows follow the product.
TEST_F(CdProdutoGravacao, FiliaisAlteradasPorOutraEstacao)
{
    const struct Caso {
        const char* nome;
        const char* outraEstacao; // nullptr: nothing
        bool recusada;
        const char* linhas;       // the branch rows afterwards
    } casos[] = {
        {"preço da filial mudou", "UPDATE iteFilialProduto SET vlPreco = 5 WHERE cdFilial = 301 AND cdProduto = 12", true,
         "300|1|1/301|5|1"},
        {"nada mudou", nullptr, false, "300|11.9|9/301|11.9|9"},
    };
    catalogo();
    nuvem();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM iteFilialProduto"));
        sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (300, 12, 1, 1), (301, 12, 1, 1)"));
        TFrmCdProduto* t = abre();
        ASSERT_NE(t, nullptr);
        mostra(t, 12);
        clica(t->BtnMdAlterar);
        t->EdtValor->setText(QStringLiteral("11,90"));
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        clica(t->BtnMdSalvar);
        processa();
        EXPECT_EQ(mensagens().textos(),
                  QStringList{c.recusada ? zv::db::mensagemCopiaAlterada(QStringLiteral("o produto 12 - PARAFUSO 3MM")) : AlteradoOk});
        EXPECT_TEXTO(linha(QStringLiteral("cdFilial, vlPreco, vlAtacado"), QStringLiteral("iteFilialProduto"),
                           QStringLiteral("cdProduto = 12 ORDER BY cdFilial")),
                     QString::fromLatin1(c.linhas));
        EXPECT_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 12")).toDouble(), c.recusada ? 10.0 : 11.9);
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
    }
}

// Cloud replication without this store registered as a branch: the change of an active product
// fails with the branch message and writes nothing.
TEST_F(CdProdutoGravacao, LojaSemFilialNaoAlteraProdutoAtivo)
{
    catalogo();
    nuvem(false);
    sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (301, 12, 1, 1)"));
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 12);
    clica(t->BtnMdAlterar);
    t->EdtValor->setText(QStringLiteral("11,90"));
    mensagens().limpa();
    Gravacao::altera(t);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Produto não pode ser alterado!\rCadastre esta loja como uma filial usando o CNPJ da "
                                         "mesma ou desmarque a opção de replicação na núvem.")});
    EXPECT_TEXTO(linha(QStringLiteral("cdFilial, vlPreco"), QStringLiteral("iteFilialProduto"), QStringLiteral("cdProduto = 12")),
              QStringLiteral("301|1"));
    EXPECT_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 12")).toDouble(), 10.0);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);
    EXPECT_EQ(conta(QStringLiteral("ProdutoAlteracoes")), 0);
}

// A new product under cloud replication: branch rows from the list (this store's only while
// active) with the current prices, and the replication row written after the product's commit;
// a refused replication row keeps the product and its event row.
TEST_F(CdProdutoGravacao, NovoProdutoNaNuvem)
{
    catalogo();
    nuvem();
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    preencheNovo(t);
    t->filiaisProduto = QList<int>{300, 301};
    mensagens().responde({false});
    Gravacao::novo(t);
    EXPECT_TEXTO(linha(QStringLiteral("cdFilial, vlPreco, vlAtacado"), QStringLiteral("iteFilialProduto"),
                    QStringLiteral("cdProduto = 121 ORDER BY cdFilial")),
              QStringLiteral("300|12.5|11/301|12.5|11"));
    EXPECT_TEXTO(linha(QStringLiteral("NMPRODUTO, VLPRECO"), QStringLiteral("ProdutoAlteracoes"), QStringLiteral("CDPRODUTO = 121")),
              QStringLiteral("MARTELO DE UNHA|12.5"));

    preencheNovo(t);
    t->EdtCodFabrica->setText(QStringLiteral("7890000000024"));
    t->filiaisProduto = QList<int>{300, 301};
    t->CkbAtivosD->setChecked(false);
    recusa(QStringLiteral("ProdutoAlteracoes"), QStringLiteral("INSERT"));
    mensagens().limpa();
    Gravacao::novo(t);
    ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("O produto 122 foi incluído, mas houve um erro")))
        << mensagens().ultimo().toStdString();
    EXPECT_TEXTO(linha(QStringLiteral("cdFilial"), QStringLiteral("iteFilialProduto"), QStringLiteral("cdProduto = 122")),
              QStringLiteral("301"));
    EXPECT_EQ(conta(QStringLiteral("Produto"), QStringLiteral("cdProduto = 122")), 1);
    EXPECT_EQ(conta(QStringLiteral("LogEventos"), QStringLiteral("dsLancamento = '122'")), 1);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("122"));
}

// A new product started empty ("No" to the similar-product question) under cloud replication:
// it takes none of the branches of the product shown before it, and, active, is carried by this
// store's own branch, as a change of it would be.
TEST_F(CdProdutoGravacao, NovoProdutoVazioNaNuvemSoNaLojaPropria)
{
    catalogo();
    nuvem();
    sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (301, 12, 1, 1)"));
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 12);
    ASSERT_EQ(t->filiaisProduto, QList<int>{301});
    preencheNovo(t);
    EXPECT_TRUE(t->CkbAtivosD->isChecked());
    mensagens().limpa();
    mensagens().responde({false});
    Gravacao::novo(t);
    EXPECT_EQ(mensagens().textos(), QStringList{InclusaoOk});
    EXPECT_TEXTO(linha(QStringLiteral("cdFilial, vlPreco, vlAtacado"), QStringLiteral("iteFilialProduto"),
                       QStringLiteral("cdProduto = 121 ORDER BY cdFilial")),
                 QStringLiteral("300|12.5|11"));
    EXPECT_EQ(t->filiaisProduto, QList<int>{300}) << "the saved product's branches";
}

// With the product master in another database, a new product is written there (its code the
// next one of that database) while its event row goes to the store's database after the commit.
TEST_F(CdProdutoGravacao, NovoProdutoNoCadastroMestreDeOutraBase)
{
    catalogo();
    zv::db::ParametrosConexao p;
    p.banco = QDir(pasta()).filePath(QStringLiteral("mestre.db"));
    zv::db::comConexaoAvulsa(QStringLiteral("mestre"), p, [](const QSqlDatabase& d) {
        zv::db::aplicaEsquema(d);
        zv::db::executa(d, QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('T1', 'C', 18, 0)"));
        zv::db::executa(d, QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (7000, 'DO MESTRE')"));
    });
    m_dm->defineConexaoWEB(p.paraTexto());
    TFrmCdProduto* t = abre();
    ASSERT_NE(t, nullptr);
    preencheNovo(t);
    mensagens().limpa();
    mensagens().responde({false});
    Gravacao::novo(t);
    EXPECT_EQ(mensagens().textos(), QStringList{InclusaoOk});
    const QSqlDatabase mestre = m_dm->abreConexaoWEB();
    EXPECT_TEXTO(linha(QStringLiteral("nmProduto, cdFabricante"), QStringLiteral("Produto"), QStringLiteral("cdProduto = 7001"), mestre),
              QStringLiteral("MARTELO DE UNHA|7890000000017"));
    EXPECT_TEXTO(linha(QStringLiteral("cdAdicional"), QStringLiteral("CodAdicional"), QStringLiteral("cdProduto = 7001 ORDER BY cdAdicional"), mestre),
              QStringLiteral("111/222"));
    EXPECT_EQ(conta(QStringLiteral("Produto"), QStringLiteral("cdProduto = 7001")), 0) << "not in the store's database";
    EXPECT_TEXTO(linha(QStringLiteral("dsLancamento"), QStringLiteral("LogEventos"), QStringLiteral("1 = 1")), QStringLiteral("7001"));
    EXPECT_EQ(conta(QStringLiteral("LogEventos"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(zv::db::escalar(mestre, QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
}

// The check, through the save button: a user with the product rights to include, change
// and delete and with the cost right creates a product (the next free code, "Inclusão ok!"
// answered No), changes its retail price and finds one price-change record and one event row of
// the change whose snapshot holds the new price.
TEST_F(CdProdutoGravacao, IncluiPeloBotaoEAlteraOPrecoComRegistroEEvento)
{
    catalogo();
    TFrmCdProduto* t = abreProdutos(QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    t->CmbConsulta->setCurrentIndex(0);
    digita(t->edtConsulta, QStringLiteral("1"));
    processa();
    preencheNovo(t);
    t->EdtCodFabrica->clear();
    // The tax page is seen once before a new product saves (its boxes are required).
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Geral);
    processa();
    mensagens().limpa();
    mensagens().responde({false});
    clica(t->BtnMdSalvar);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{InclusaoOk}) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(conta(QStringLiteral("Produto"), QStringLiteral("cdProduto = 121 AND nmProduto = 'MARTELO DE UNHA'")), 1);
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->EdtCodProd->text(), QStringLiteral("121"));

    clica(t->BtnMdAlterar);
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->EdtValor->setText(QStringLiteral("13,90"));
    mensagens().limpa();
    mensagens().responde({true, true});
    clica(t->BtnMdSalvar);
    processa();
    EXPECT_TRUE(mensagens().contem(AlteradoOk)) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TEXTO(linha(QStringLiteral("vlPrecoVarejoAntigo, vlPrecoVarejoNovo, cdPessoaVarejo"), QStringLiteral("AlteracaoPreco"),
                       QStringLiteral("cdProduto = 121")),
                 QStringLiteral("12.5|13.9|7"));
    EXPECT_EQ(conta(QStringLiteral("AlteracaoPreco")), 1);
    zv::db::Consulta q(db(), QStringLiteral("SELECT DadosAlteracao FROM LogEventos WHERE dsLancamento = '121' AND cdOpcao = '1' "
                                            "AND dsEvento LIKE 'Altera%'"));
    q.executa();
    QStringList eventos;
    while (q.proxima())
        eventos << q.valor(0).toString();
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(eventos[0].contains(QStringLiteral("<vlPreco>13.9</vlPreco>"))) << eventos[0].toStdString();
    EXPECT_EQ(conta(QStringLiteral("LogEventos"), QStringLiteral("dsLancamento = '121'")), 2) << "the inclusion and the change";
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
}

} // namespace
