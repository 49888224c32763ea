// The customer types and the branches of a product on the product screen: the customer-type
// button writes the links at once (after the change right, in one transaction); the branch button
// only chooses, and marks the product active exactly when this store is among the branches.
#include "TesteCdProduto.h"
#include "platform/db/CopiaRegistro.h"
#include "dialogs/busca/FormSeleciona.h"
#include "frame/forms/FuncoesGrade.h"

#include <QCheckBox>
#include <algorithm>
#include <QPointer>
#include <QPushButton>

using namespace zv::teste;

namespace {

class TipoClienteProduto : public TesteCdProduto {
protected:
    void SetUp() override
    {
        TesteCdProduto::SetUp();
        cadastrosBasicos();
        produto({12, QStringLiteral("PARAFUSO 3MM"), aVenda({})});
        produto({13, QStringLiteral("PREGO 12X12"), aVenda({})});
        sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO'), (2, 'ATACADO'), (3, 'FUNCIONARIO')"));
    }

    // Branch synchronisation on: branches 300 (CNPJ 12345678000190) and 301; the store's CNPJ as given.
    void filiais(const QString& cnpjLoja)
    {
        EstadoLogin().SyncProdutoNuvem = true;
        EstadoLogin().dsIPMaquinaVirtual = QStringLiteral("10.0.0.9");
        EstadoLogin().dsCGC = cnpjLoja;
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir) VALUES "
                           "(300, 'LOJA MATRIZ', 'I', 'S', 'J'), (301, 'FILIAL NORTE', 'I', 'S', 'J')"));
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (300, '12345678000190'), (301, '99888777000166')"));
        sql(QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (300), (301)"));
    }

    // Answers the next multi-select once it is open: notes the codes it showed checked, takes its
    // picture when named, checks exactly `marcar` and confirms, or leaves with "Cancelar".
    struct Resposta {
        QList<int> marcar;
        bool confirma = true;
    };
    void responde(const Resposta& r, const QString& fotoDialogo = {})
    {
        m_marcadosAntes.clear();
        m_dialogoAberto = false;
        QTimer::singleShot(0, [this, r, fotoDialogo] {
            auto* d = qobject_cast<TFormSeleciona*>(QApplication::activeModalWidget());
            if (!d)
                return;
            m_dialogoAberto = true;
            m_marcadosAntes = d->codigosMarcados();
            std::sort(m_marcadosAntes.begin(), m_marcadosAntes.end());
            if (!fotoDialogo.isEmpty())
                foto(d, fotoDialogo);
            for (int i = 1; i < d->CheckListBox1->count(); ++i) {
                const int codigo = TFormSeleciona::codigoDoItem(d->CheckListBox1->item(i)->text());
                d->CheckListBox1->item(i)->setCheckState(r.marcar.contains(codigo) ? Qt::Checked : Qt::Unchecked);
            }
            clica(r.confirma ? d->BtnConfirmar : d->btnSair);
        });
    }

    QStringList tiposDe(int produto)
    {
        return colunaDe(QStringLiteral("SELECT cdTipoCli FROM Produto_TipoCli WHERE cdProduto = :p ORDER BY cdTipoCli"),
                        {{"p", produto}});
    }
    static QList<int> codigos(const std::optional<QList<TDOMTipoCliente>>& tipos)
    {
        QList<int> r;
        for (const TDOMTipoCliente& t : tipos.value_or(QList<TDOMTipoCliente>{}))
            r << t.codigo();
        return r;
    }

    QList<int> m_marcadosAntes;
    bool m_dialogoAberto = false;
};

// Each choice replaces the product's links at once, whatever the product's state: the dialog
// opens with the stored types checked; confirming with none checked removes every link; leaving
// with "Cancelar" keeps them. Another product's links stay.
TEST_F(TipoClienteProduto, EscolhaSubstituiOsVinculosDoProduto)
{
    struct Caso {
        const char* nome;
        Resposta resposta;
        QList<int> marcadosAntes;
        QStringList gravados;
    };
    const Caso casos[] = {
        {"two types chosen", {{1, 3}}, {2}, {"1", "3"}},
        {"another choice replaces them", {{2}}, {1, 3}, {"2"}},
        {"cancel keeps the stored ones", {{1, 2, 3}, false}, {2}, {"2"}},
        {"none chosen removes every link", {{}}, {2}, {}},
    };
    sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (12, 2), (13, 1), (13, 3)"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(codigos(t->tiposClienteProduto), QList<int>{2}) << "loaded with the product";
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Especificacao);
    processa();
    foto(t, QStringLiteral("CdProdutoTipoCliente.png"));
    bool primeiro = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens().limpa();
        responde(c.resposta, primeiro ? QStringLiteral("SelecionaTipoClienteProduto.png") : QString());
        primeiro = false;
        clica(t->SpdBProdutoTipCli);
        ASSERT_TRUE(m_dialogoAberto);
        EXPECT_EQ(m_marcadosAntes, c.marcadosAntes);
        EXPECT_EQ(tiposDe(12), c.gravados);
        EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(tiposDe(13), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_TRUE(codigos(t->tiposClienteProduto).isEmpty());
}

// Esc in the dialog, after changing its boxes, leaves as "Cancelar" does: every link stays.
TEST_F(TipoClienteProduto, EscNoDialogoMantemOsVinculos)
{
    sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (12, 1), (12, 2)"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    bool aberto = false;
    QTimer::singleShot(0, [&aberto] {
        auto* d = qobject_cast<TFormSeleciona*>(QApplication::activeModalWidget());
        if (!d)
            return;
        aberto = true;
        d->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
        tecla(d->CheckListBox1, Qt::Key_Escape);
    });
    mensagens().limpa();
    clica(t->SpdBProdutoTipCli);
    processa();
    ASSERT_TRUE(aberto);
    EXPECT_EQ(tiposDe(12), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(codigos(t->tiposClienteProduto), (QList<int>{1, 2}));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u'|').toStdString();
}

// The links change the product: without the change right of tag 19 nothing opens and nothing is written.
TEST_F(TipoClienteProduto, SemDireitoDeAlterarNaoVincula)
{
    sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (12, 2)"));
    TFrmCdProduto* t = abreProdutos(QStringLiteral("VNEI"));
    ASSERT_NE(t, nullptr);
    listaPorCodigo(t, QStringLiteral("12"));
    mostra(t, 12);
    mensagens().limpa();
    responde({{}});
    clica(t->SpdBProdutoTipCli);
    processa();
    EXPECT_FALSE(m_dialogoAberto);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(tiposDe(12), QStringList{QStringLiteral("2")});
}

// Another station linked a customer type after the product was loaded: the user's choice adds and
// removes only what he changed, and the other station's link stays (the kept list shows it).
TEST_F(TipoClienteProduto, VinculoDeOutraEstacaoFica)
{
    sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (12, 2)"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    zv::db::executa(outraEstacao(), QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (12, 3)"));
    mensagens().limpa();
    responde({{1}});
    clica(t->SpdBProdutoTipCli);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u'|').toStdString();
    EXPECT_EQ(tiposDe(12), (QStringList{"1", "3"}));
    EXPECT_EQ(codigos(t->tiposClienteProduto), (QList<int>{1, 3}));
}

// A write that fails is rolled back whole (the old links stay) and shown; the kept list shows
// the stored links again. A code that is no stored product links nothing.
TEST_F(TipoClienteProduto, FalhaAoVincularNaoGravaNada)
{
    sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (12, 2)"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    const QString Erro = QStringLiteral("Erro ao incluir a lista de Produto por Tipo de Cliente!\r");

    recusa(QStringLiteral("Produto_TipoCli"), QStringLiteral("INSERT"));
    mensagens().limpa();
    responde({{1, 3}});
    clica(t->SpdBProdutoTipCli);
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().ultimo().startsWith(Erro)) << mensagens().ultimo().toStdString();
    EXPECT_EQ(tiposDe(12), QStringList{QStringLiteral("2")});
    EXPECT_EQ(codigos(t->tiposClienteProduto), QList<int>{2});

    t->EdtCodProd->setText(QStringLiteral("999"));
    mensagens().limpa();
    responde({{1}});
    clica(t->SpdBProdutoTipCli);
    EXPECT_EQ(mensagens().textos(),
              QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("os tipos de cliente do produto 999 - PARAFUSO 3MM"))});
    EXPECT_TRUE(tiposDe(999).isEmpty());
}

// A customer type deleted at another station while the choice is open: the link is refused, naming
// it, and nothing is written (it was stored as a link to type 0).
TEST_F(TipoClienteProduto, TipoExcluidoDuranteAEscolhaERecusado)
{
    sql(QStringLiteral("INSERT INTO Produto_TipoCli (cdProduto, cdTipoCli) VALUES (12, 2)"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    mensagens().limpa();
    bool aberto = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFormSeleciona*>(QApplication::activeModalWidget());
        if (!d)
            return;
        aberto = true;
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM TpCliente WHERE cdCodigo = 3"));
        for (int i = 1; i < d->CheckListBox1->count(); ++i) {
            const int codigo = TFormSeleciona::codigoDoItem(d->CheckListBox1->item(i)->text());
            d->CheckListBox1->item(i)->setCheckState(codigo == 1 || codigo == 3 ? Qt::Checked : Qt::Unchecked);
        }
        clica(d->BtnConfirmar);
    });
    clica(t->SpdBProdutoTipCli);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o tipo de cliente 3"))});
    EXPECT_EQ(tiposDe(12), QStringList{QStringLiteral("2")});
    EXPECT_EQ(codigos(t->tiposClienteProduto), QList<int>{2});
}

// Choosing branches sets the product's active box exactly when this store is among them, this
// store known by the digits of its CNPJ however the setting writes it; "Cancelar" gives the kept
// branches back, and confirming none leaves no branch list and the box as it was.
TEST_F(TipoClienteProduto, FiliaisEscolhidasMarcamOProdutoAtivoNestaLoja)
{
    struct Caso {
        const char* cnpjLoja;
        Resposta resposta;
        std::optional<QList<int>> lista;
        bool ativo;
    };
    const Caso casos[] = {
        {"12.345.678/0001-90", {{301}}, QList<int>{301}, false},
        {"12.345.678/0001-90", {{300, 301}}, QList<int>{300, 301}, true},
        {"12345678000190", {{300}}, QList<int>{300}, true},
        {"", {{300, 301}}, QList<int>{300, 301}, false},
        {"12.345.678/0001-90", {{301}, false}, QList<int>{300, 301}, true},
        {"12.345.678/0001-90", {{}}, std::nullopt, false},
    };
    filiais(QStringLiteral("12.345.678/0001-90"));
    sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (300, 12, 10, 9), "
                       "(301, 12, 10, 9)"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->spdbtnSyncProdutoFilial->isVisibleTo(t));
    EXPECT_EQ(t->filiaisProduto, (QList<int>{300, 301})) << "loaded with the product";
    bool primeiro = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cnpjLoja) + (c.resposta.confirma ? " confirm" : " cancel"));
        t->filiaisProduto = QList<int>{300, 301};
        EstadoLogin().dsCGC = QString::fromLatin1(c.cnpjLoja);
        t->CkbAtivosD->setChecked(false);
        responde(c.resposta, primeiro ? QStringLiteral("SelecionaFiliaisProduto.png") : QString());
        primeiro = false;
        clica(t->spdbtnSyncProdutoFilial);
        ASSERT_TRUE(m_dialogoAberto);
        EXPECT_EQ(m_marcadosAntes, (QList<int>{300, 301}));
        EXPECT_EQ(t->filiaisProduto, c.lista);
        EXPECT_EQ(t->CkbAtivosD->isChecked(), c.ativo);
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM iteFilialProduto WHERE cdProduto = 12")).toInt(), 2)
        << "nothing is written";
}

// Branches chosen while the product is only shown, then Alterar and Salvar: the active flag the
// choice set is the user's change and is stored with the branch rows, so the product is active in
// this store exactly when its own branch row is there.
TEST_F(TipoClienteProduto, FiliaisEscolhidasAntesDeAlterarGravamOAtivo)
{
    struct Caso {
        const char* nome;
        const char* ativoAntes;
        QList<int> marcar;
        const char* ativoDepois;
        const char* linhas;
    };
    const Caso casos[] = {
        {"own branch left out", "S", {301}, "N", "301"},
        {"own branch chosen", "N", {300, 301}, "S", "300/301"},
    };
    filiais(QStringLiteral("12.345.678/0001-90"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM iteFilialProduto"));
        sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (301, 12, 10, 9)"));
        if (QLatin1String(c.ativoAntes) == QLatin1String("S"))
            sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (300, 12, 10, 9)"));
        sql(QStringLiteral("UPDATE Produto SET dsAtivo = :a, dsProdutoNota = 'PARAFUSO SEXTAVADO 3MM' WHERE cdProduto = 12"),
            {{"a", QString::fromLatin1(c.ativoAntes)}});
        TFrmCdProduto* t = abreProdutos();
        ASSERT_NE(t, nullptr);
        t->lista->RGAtvInatv->setItemIndex(0); // "Todos": the inactive product is listed too
        Q_EMIT t->lista->RGAtvInatv->clicado(0);
        listaPorCodigo(t, QStringLiteral("12"));
        mostra(t, 12);
        responde({c.marcar});
        clica(t->spdbtnSyncProdutoFilial);
        ASSERT_TRUE(m_dialogoAberto);
        clica(t->BtnMdAlterar);
        mensagens().limpa();
        clica(t->BtnMdSalvar);
        processa();
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Produto alterado com sucesso!")});
        EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Produto WHERE cdProduto = 12")).toString(),
                  QString::fromLatin1(c.ativoDepois));
        EXPECT_EQ(colunaDe(QStringLiteral("SELECT cdFilial FROM iteFilialProduto WHERE cdProduto = 12 ORDER BY cdFilial"))
                      .join(u'/'),
                  QString::fromLatin1(c.linhas));
        EXPECT_EQ(t->CkbAtivosD->isChecked(), QLatin1String(c.ativoDepois) == QLatin1String("S"));
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
    }
}

// Without branch synchronisation the product has no branch list and the button is hidden.
TEST_F(TipoClienteProduto, SemSincronizacaoNaoHaFiliais)
{
    sql(QStringLiteral("INSERT INTO iteFilialProduto (cdFilial, cdProduto, vlPreco, vlAtacado) VALUES (300, 12, 10, 9)"));
    TFrmCdProduto* t = mostrando(12);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->filiaisProduto.has_value());
    EXPECT_FALSE(t->spdbtnSyncProdutoFilial->isVisibleTo(t));
}

} // namespace
