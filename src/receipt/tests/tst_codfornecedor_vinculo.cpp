#include "CodFornecedorTeste.h"
#include "receipt/codfornecedor/CodigoFornecedor.h"
#include "products/consulta/ConsultaEstoque.h"
#include "platform/db/CopiaRegistro.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>

#include <functional>

using namespace zv::recebimento;

namespace zv::teste {

class CodFornecedorVinculo : public CodFornecedorTeste {
protected:
    // Clicks a grid row with the mouse (its description cell), then double-clicks it when asked.
    void clique(int linha, bool duplo)
    {
        QTableWidget* grade = form->SgProdutos;
        const QModelIndex celula = grade->model()->index(linha - 1, colnf::DescricaoFornecedor);
        const QPoint p = grade->visualRect(celula).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, p, grade->viewport()->mapToGlobal(p), Qt::LeftButton,
                          tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grade->viewport(), &e);
        }
        if (duplo)
            duploClique(grade, celula);
        processa();
    }
};

// The form as the import fills it: the header fields, the supplier's name, the count of linked
// items, the receipt screen disabled until the form closes; linking row 2 stores the link under
// the row's key (its GTIN), shows the product and moves on to row 3.
TEST_F(CodFornecedorVinculo, PreencheEVinculaLinhaAposLinha)
{
    abreForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("1/3"));
    EXPECT_EQ(form->EdtLancto->text(), QStringLiteral("000004711"));
    EXPECT_EQ(form->EdtDtEmissao->text(), QStringLiteral("26/05/2023"));
    EXPECT_EQ(form->EdtFrete->text(), QStringLiteral("9"));
    EXPECT_EQ(form->LblFornecedor->text(), QStringLiteral("DISTRIBUIDORA ALFA LTDA"));
    EXPECT_EQ(form->lblRazao->text(), QStringLiteral("Vazio"));
    EXPECT_FALSE(form->btbtnImportar->isEnabled());
    EXPECT_TRUE(form->GroupBox2->isVisibleTo(form));
    EXPECT_FALSE(tela->isEnabled());
    EXPECT_EQ(form->nota().itens.at(0).lotes.size(), 2);

    form->SgProdutosSelectCell(2, 0);
    form->SgProdutosDblClick();
    EXPECT_EQ(form->edtCodProdFornecedor->text(), QStringLiteral("7891000000017"));
    EXPECT_EQ(form->EdtCodigo->text(), NaoVinculado);
    form->EdtCodigo->setText(QStringLiteral("2"));
    form->btnVincular->click();

    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja realmente salvar este vínculo?")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodFornecedor WHERE cdFornecedor = 10 AND codigo = '7891000000017' AND cdProduto = 2")), 1);
    EXPECT_EQ(form->celula(2, colnf::CodProprio), QStringLiteral("2"));
    EXPECT_EQ(form->celula(2, colnf::DescricaoPropria), QStringLiteral("FEIJAO"));
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("2/3"));
    EXPECT_EQ(form->linha, 3);
    EXPECT_EQ(form->edtCodProdFornecedor->text(), QStringLiteral("C3"));
    EXPECT_FALSE(form->btbtnImportar->isEnabled());

    form->show();
    foto(form, QStringLiteral("codfornecedor.png"));

    form->fecha();
    apaga();
    EXPECT_FALSE(form);
    EXPECT_TRUE(tela->isEnabled());
}

// The link is the one stored: after the prefill of row 2 (its GTIN in "Código do produto no
// fornecedor") the clerk clicks row 3, types the product and links. The GTIN of row 2 is what is
// stored, so row 2 shows the product and row 3, whose own code has no link, stays unlinked: the
// import cannot take it as that product.
TEST_F(CodFornecedorVinculo, VinculaSoOCodigoGuardadoMesmoComOutraLinhaSelecionada)
{
    abreForm();
    form->show();
    processa();
    clique(2, true);
    EXPECT_EQ(form->edtCodProdFornecedor->text(), QStringLiteral("7891000000017"));
    clique(3, false);
    EXPECT_EQ(form->linha, 3);
    // Back in the product box, its text selected and typed over.
    clicaComMouse(form->EdtCodigo);
    tecla(form->EdtCodigo, Qt::Key_Home);
    tecla(form->EdtCodigo, Qt::Key_End, Qt::ShiftModifier);
    digita(form->EdtCodigo, QStringLiteral("2"));
    EXPECT_EQ(form->EdtCodigo->text(), QStringLiteral("2"));
    mensagens().responde({true});
    clicaComMouse(form->btnVincular);

    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja realmente salvar este vínculo?")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodFornecedor WHERE cdFornecedor = 10 AND codigo = '7891000000017' AND cdProduto = 2")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodFornecedor WHERE cdFornecedor = 10 AND codigo = 'C3'")), 0);
    EXPECT_EQ(form->celula(2, colnf::CodProprio), QStringLiteral("2"));
    EXPECT_EQ(form->celula(3, colnf::CodProprio), NaoVinculado);
    EXPECT_EQ(form->nota().itens.at(2)[colnf::CodProprio], NaoVinculado);
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("2/3"));
    EXPECT_FALSE(form->btbtnImportar->isEnabled());
    foto(form, QStringLiteral("codfornecedor_outra_linha.png"));
}

// A link made from the grid the form loaded keeps what another station did since: a code another
// station linked, moved or unlinked meanwhile is refused by name, nothing written, and the grid shows
// the stored link; a link of another code, or of the same code to the same product, is no conflict
// (the other station's step between the load and the click on Vincular).
TEST_F(CodFornecedorVinculo, VinculoFeitoDaCopiaCarregada)
{
    const auto naOutra = [this](const char* comando) {
        return [this, comando] { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); };
    };
    const QString b2 = QStringLiteral("o vínculo do código 7891000000017 do fornecedor 10");
    const QString a1 = QStringLiteral("o vínculo do código A1 do fornecedor 10");
    const struct {
        const char* nome;
        int linha;            // the grid row linked to product 2
        std::function<void()> outraEstacao;
        QString mensagem;     // after the question
        const char* guardado; // the code's product afterwards ("" unlinked)
        const char* grade;    // the row's own code shown afterwards
        bool jaVinculado = false; // leaving the product box warns that the product has a link already
    } casos[] = {
        {"nada mais", 2, [] {}, QString(), "2", "2"},
        {"a outra estação vinculou outro código", 2, naOutra("INSERT INTO CodFornecedor (cdFornecedor, codigo, cdProduto) VALUES (10, 'C3', 1)"),
         QString(), "2", "2"},
        {"a outra estação vinculou o mesmo código ao mesmo produto", 2,
         naOutra("INSERT INTO CodFornecedor (cdFornecedor, codigo, cdProduto) VALUES (10, '7891000000017', 2)"), QString(), "2", "2",
         true},
        {"a outra estação vinculou o mesmo código a outro produto", 2,
         naOutra("INSERT INTO CodFornecedor (cdFornecedor, codigo, cdProduto) VALUES (10, '7891000000017', 1)"),
         zv::db::mensagemCopiaAlterada(b2), "1", "1"},
        {"a outra estação desvinculou o código", 1, naOutra("DELETE FROM CodFornecedor WHERE codigo = 'A1'"),
         zv::db::mensagemCopiaExcluida(a1), "", "Não vinculado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM CodFornecedor"));
        sql(QStringLiteral("INSERT INTO CodFornecedor (cdFornecedor, codigo, cdProduto) VALUES (10, 'A1', 1)"));
        abreForm();
        ASSERT_TRUE(form);
        form->show();
        processa();
        const QString chave = form->celula(c.linha, colnf::Chave);
        // The row clicked, then double-clicked: its code and link come to the boxes.
        clique(c.linha, true);
        ASSERT_EQ(form->edtCodProdFornecedor->text(), chave);
        clicaComMouse(form->EdtCodigo);
        tecla(form->EdtCodigo, Qt::Key_Home);
        tecla(form->EdtCodigo, Qt::Key_End, Qt::ShiftModifier);
        digita(form->EdtCodigo, QStringLiteral("2"));
        c.outraEstacao();
        mensagens().limpa();
        mensagens().responde({true});
        clicaComMouse(form->btnVincular);
        if (c.jaVinculado) {
            // The warning of leaving the product box comes first, and the click that left it links
            // nothing: the user reads it and clicks again.
            EXPECT_EQ(mensagens().textos(),
                      QStringList{QStringLiteral("Este produto já foi vinculado se continuar o vínculo anterior será perdido")});
            mensagens().limpa();
            mensagens().responde({true});
            clicaComMouse(form->btnVincular);
        }
        QStringList esperadas;
        esperadas << QStringLiteral("Deseja realmente salvar este vínculo?");
        if (!c.mensagem.isEmpty())
            esperadas << c.mensagem;
        EXPECT_EQ(mensagens().textos(), esperadas);
        EXPECT_EQ(TCodigoFornecedor::existe(db(), QStringLiteral("10"), chave), QString::fromUtf8(c.guardado));
        EXPECT_EQ(form->celula(c.linha, colnf::CodProprio), QString::fromUtf8(c.grade));
        form->fecha();
        apaga();
    }
}

// One row per supplier and code: linking a code that has a row moves that row to the new product,
// and the key refuses a second row, so an item never reads "not linked" for ever.
TEST_F(CodFornecedorVinculo, UmaLinhaPorFornecedorECodigo)
{
    TCodigoFornecedor c(db());
    c.codigo_fornecedor = QStringLiteral("10");
    c.codigo_produto_fornecedor = QStringLiteral("A1");
    c.codigo_produto = QStringLiteral("2");
    ASSERT_TRUE(c.salvar()) << c.ultimoErro().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodFornecedor WHERE cdFornecedor = 10 AND codigo = 'A1'")), 1);
    EXPECT_EQ(TCodigoFornecedor::existe(db(), QStringLiteral("10"), QStringLiteral("A1")), QStringLiteral("2"));
    EXPECT_EQ(TCodigoFornecedor::existe_codigo(db(), QStringLiteral("10"), QStringLiteral("2")), QStringLiteral("A1"));
    EXPECT_TRUE(TCodigoFornecedor::existe(db(), QStringLiteral("11"), QStringLiteral("A1")).isEmpty());

    QSqlQuery q(db());
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO CodFornecedor (cdFornecedor, codigo, cdProduto) VALUES (10, 'A1', 1)")));

    // The form's link button moves the link of row 1 the same way (the invoice read after the move
    // shows it on product 2).
    NotaImportada lida = nota();
    lida.itens[0][colnf::CodProprio] = QStringLiteral("2");
    abreForm(lida);
    form->SgProdutosSelectCell(1, 0);
    form->SgProdutosDblClick();
    form->EdtCodigo->setText(QStringLiteral("1"));
    form->btnVincular->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CodFornecedor WHERE cdFornecedor = 10 AND codigo = 'A1'")), 1);
    EXPECT_EQ(TCodigoFornecedor::existe(db(), QStringLiteral("10"), QStringLiteral("A1")), QStringLiteral("1"));

    c.codigo_produto = QStringLiteral("1");
    ASSERT_TRUE(c.excluir());
    EXPECT_TRUE(TCodigoFornecedor::existe(db(), QStringLiteral("10"), QStringLiteral("A1")).isEmpty());
}

// Leaving EdtCodigo: blank and "*" clear it, an unknown product is refused, a product linked under
// another code of this supplier is only warned about.
TEST_F(CodFornecedorVinculo, SaidaDoCodigo)
{
    abreForm();
    form->SgProdutosSelectCell(2, 0);
    const struct {
        QString digitado, fica, mensagem;
    } casos[] = {
        {QStringLiteral("  "), QString(), QString()},
        {QStringLiteral("*"), QString(), QString()},
        {QStringLiteral("999"), QString(), QStringLiteral("Produto não cadastrado.")},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Este produto já foi vinculado se continuar o vínculo anterior será perdido")},
        {QStringLiteral("2"), QStringLiteral("2"), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        mensagens().limpa();
        form->EdtCodigo->setText(c.digitado);
        form->EdtCodigoExit();
        EXPECT_EQ(form->EdtCodigo->text(), c.fica);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
    }
}

// The purchase order: an open one of the invoice's supplier is attached to the receipt screen; one
// already closed ("S"), unknown or another supplier's is refused and leaves nothing attached.
TEST_F(CodFornecedorVinculo, PedidoDeCompra)
{
    sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, dsFlag, cdPessoa, cdPessoa_1) VALUES (50, 'N', 1, 10), (51, 'S', 1, 10), "
                       "(60, 'N', 1, 11)"));
    abreForm();
    form->EdtPedidoCompra->setText(QStringLiteral("50"));
    form->EdtPedidoCompraExit();
    EXPECT_EQ(tela->vNrPedidoCompra, QStringLiteral("50"));
    EXPECT_EQ(tela->LblPedCompra->text(), QStringLiteral("Pedido de Compra: 50"));
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().back().texto, QStringLiteral("Pedido de Compra vinculado com sucesso!"));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));

    for (const char* numero : {"51", "52", "60"}) {
        SCOPED_TRACE(numero);
        form->EdtPedidoCompra->setText(QString::fromLatin1(numero));
        form->EdtPedidoCompraExit();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O Pedido de Compra número %1 não foi encontrado ou não está em aberto!").arg(numero));
        EXPECT_TRUE(form->EdtPedidoCompra->text().isEmpty());
        EXPECT_TRUE(tela->vNrPedidoCompra.isEmpty());
        EXPECT_TRUE(tela->LblPedCompra->text().isEmpty());
    }
}

// The issuer by CNPJ or CPF (11 characters) among the persons the entry kind receives from.
TEST_F(CodFornecedorVinculo, EmitentePorTipoDeEntrada)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (30, 'JOAO PRODUTOR', 'F'), (31, 'CLIENTE SA', 'C'), (32, 'FILIAL', 'L')"));
    sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (30, '12345678909')"));
    sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (31, '99888777000166'), (32, '55444333000122')"));
    sql(QStringLiteral("INSERT INTO Cliente (cdPessoa) VALUES (31)"));
    sql(QStringLiteral("INSERT INTO Filial (cdPessoa) VALUES (32)"));
    const QString cnpjNao = QStringLiteral("Este CNPJ não foi encontrado em seu cadastro. Para importar este lançamento você deverá primeiro cadastrar o mesmo!");
    const QString cpfNao = QStringLiteral("Este CPF não foi encontrado em seu cadastro. Para importar este lanlamento você deverá primeiro cadastrar o mesmo!");
    const struct {
        const char* documento;
        int tipo;
        QString pessoa, mensagem;
    } casos[] = {
        {"11222333000181", 0, QStringLiteral("10"), {}},
        {"11222333000181", 1, QStringLiteral("10"), {}},
        {"12345678909", 3, QStringLiteral("30"), {}},
        {"99888777000166", 0, {}, cnpjNao},
        {"99888777000166", 2, QStringLiteral("31"), {}},
        {"00000000000", 0, {}, cpfNao},
        {"55444333000122", 4, QStringLiteral("32"), {}},
        {"11222333000181", 4, {}, cnpjNao},
        {"11222333000181", 5, QStringLiteral("10"), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.documento) + " " + std::to_string(c.tipo));
        mensagens().limpa();
        EXPECT_EQ(TCodigoFornecedor::buscar_Fornecedor(db(), QString::fromLatin1(c.documento), c.tipo), c.pessoa);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
    }
}

// The import button runs the registered transfer with the form and its receipt screen, then the
// form closes; without a transfer it says the function is not available.
TEST_F(CodFornecedorVinculo, BotaoImportarChamaATransferenciaEFecha)
{
    NotaImportada n = nota();
    n.itens[1][colnf::CodProprio] = QStringLiteral("2");
    n.itens[2][colnf::CodProprio] = QStringLiteral("1");
    abreForm(n);
    EXPECT_EQ(form->LblItens->text(), QStringLiteral("3/3"));
    ASSERT_TRUE(form->btbtnImportar->isEnabled());
    form->btbtnImportar->click();
    apaga();
    EXPECT_FALSE(form);
    EXPECT_TRUE(mensagens().ultimo().endsWith(QStringLiteral("função não disponível nesta instalação.")));

    abreForm(n);
    TfrmCodFornecedor* chamado = nullptr;
    TFrmEntradas* entrada = nullptr;
    TfrmCodFornecedor::defineImportarNfe([&](TfrmCodFornecedor& f, TFrmEntradas& e) {
        chamado = &f;
        entrada = &e;
        EXPECT_EQ(f.nota().itens.size(), 3);
    });
    TfrmCodFornecedor* aberto = form.data();
    form->btbtnImportar->click();
    apaga();
    EXPECT_EQ(chamado, aberto);
    EXPECT_EQ(entrada, tela.get());
    EXPECT_FALSE(form);
    EXPECT_TRUE(tela->isEnabled());
}

// Without the issuer's person code nothing can be linked, registered or imported.
TEST_F(CodFornecedorVinculo, SemFornecedorNadaSeVincula)
{
    NotaImportada n = nota();
    n.cabecalho.cdFornecedor.clear();
    abreForm(n);
    EXPECT_FALSE(form->btnVincular->isEnabled());
    EXPECT_FALSE(form->btnCadastrarTodos->isEnabled());
    EXPECT_FALSE(form->btbtnImportar->isEnabled());
    EXPECT_FALSE(form->EdtCodigo->isEnabled());
}

// EdtCodigo takes digits only; "*" opens the product look-up in mode 11 for this form, whose
// choice lands in EdtCodigo and whose "Sair" leaves it empty.
TEST_F(CodFornecedorVinculo, AsteriscoAbreAConsultaDeProdutos)
{
    abreForm();
    form->SgProdutosSelectCell(2, 0);
    form->EdtCodigo->clear();
    digita(form->EdtCodigo, QStringLiteral("1a2-"));
    EXPECT_EQ(form->EdtCodigo->text(), QStringLiteral("12"));

    tecla(form->EdtCodigo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    zv::cadprodutos::TFrmCdEstoque* consulta = zv::cadprodutos::ConsultaProdutoAberta();
    ASSERT_NE(consulta, nullptr);
    EXPECT_EQ(consulta->vTipoForm, 11);
    EXPECT_EQ(consulta->chamador(), static_cast<zv::cadprodutos::ChamadorConsultaProduto*>(form.data()));
    EXPECT_FALSE(form->EdtCodigo->text().contains(QLatin1Char('*')));
    zv::cadprodutos::ProdutoConsultado escolhido;
    escolhido.codigo = 2;
    form->recebeProduto(escolhido);
    EXPECT_EQ(form->EdtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(form->EdtCodigo->selectedText(), QStringLiteral("2"));
    form->saiConsulta();
    EXPECT_TRUE(form->EdtCodigo->text().isEmpty());
    consulta->fecha();
    apaga();
}

} // namespace zv::teste
