/*
 * A test base that opens the supplier item mapping form over a live goods-receipt screen, with a
 * fixed three-item invoice as default input. SetUp grants the session its rights and links the
 * supplier before it opens the screen; a test then calls abreForm, works on the grid and closes
 * the form. The form is built over the screen held in tela, so TearDown destroys it before the
 * base class destroys that screen. apaga runs pending deferred deletions, so a closed form can go
 * away within the test.
 */
#pragma once
#include "EntradaTelaTeste.h"
#include "Tela.h"
#include "receipt/codfornecedor/CodFornecedor.h"
#include "receipt/codfornecedor/NotaImportada.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace zv::teste {

// The item mapping form over the receipt screen of EntradaTelaTeste, with product registration on
// (Campo_35 "S") and the product registry's right to insert (tag 19 "N"). Supplier 10 is a
// registered supplier (CNPJ 11222333000181); its code "A1" is linked to product 1.
// The invoice: number 000004711 of 26/05/2023, freight mode 9, three items:
//   row 1 "A1" linked (10 units), row 2 "B2" (GTIN 7891000000017) to link,
//   row 3 "C3" without GTIN to register: 1 unit "CX" at 10,00 with a discount of 2,00, NCM 22030000.
class CodFornecedorTeste : public EntradaTelaTeste {
protected:
    void SetUp() override
    {
        // The base comes first: it replaces the whole session state, which would wipe the settings
        // below, and it inserts person 10, whom the supplier rows refer to.
        EntradaTelaTeste::SetUp();
        EstadoLogin().cadastraProdutosXML = QStringLiteral("S");
        permite(19, QStringLiteral("N"));
        permite(21, QStringLiteral("V"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (10)"));
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (10, '11222333000181')"));
        sql(QStringLiteral("INSERT INTO CodFornecedor (cdFornecedor, codigo, cdProduto) VALUES (10, 'A1', 1)"));
        abre(10);
    }
    void TearDown() override
    {
        // The QPointer yields null if the form has already been destroyed, and deleting null does
        // nothing, so tests may close the form themselves or leave it open.
        delete form.data();
        // The import hook is static and outlives the fixture; clearing it keeps one test's import
        // from running in the next.
        zv::recebimento::TfrmCodFornecedor::defineImportarNfe({});
        EntradaTelaTeste::TearDown();
    }

    // Each call fills the next row of the session's permission table: column 0 takes the tag,
    // columns 1 to 6 an "X" for each of the letters N, A, E, V, I, B found in modos. For example,
    // permite(21, "V") finds V at index 3 and marks column 4.
    void permite(int tag, const QString& modos)
    {
        auto& linha = EstadoLogin().Permissoes[m_permissoes++];
        linha[0] = QString::number(tag);
        const QString letras = QStringLiteral("NAEVIB");
        for (int i = 0; i < letras.size(); ++i)
            if (modos.contains(letras[i]))
                linha[i + 1] = QStringLiteral("X");
    }

    // Builds an item with neutral defaults: unit "UN", no GTIN in either field, no discount.
    // Amounts are text with a decimal comma, and callers overwrite the columns in which their row
    // differs.
    static zv::recebimento::ItemNotaImportada item(const QString& chave, const QString& cProd, const QString& descricao,
                                                   const QString& vinculo, const QString& qtd, const QString& unitario)
    {
        using namespace zv::recebimento;
        ItemNotaImportada i;
        i[colnf::Chave] = chave;
        i[colnf::CodFornecedor] = cProd;
        i[colnf::DescricaoFornecedor] = descricao;
        i[colnf::CodProprio] = vinculo;
        i[colnf::Quantidade] = qtd;
        i[colnf::vUnCom] = unitario;
        i[colnf::uCom] = QStringLiteral("UN");
        i[colnf::cEAN] = SemGtin;
        i[colnf::cEANTrib] = SemGtin;
        i[colnf::vDesc] = QStringLiteral("0,00");
        return i;
    }

    static zv::recebimento::NotaImportada nota()
    {
        using namespace zv::recebimento;
        NotaImportada n;
        n.cabecalho.for_CNPJ = QStringLiteral("11222333000181");
        n.cabecalho.nrNota = QStringLiteral("000004711");
        n.cabecalho.dtEmissao = QDate(2023, 5, 26);
        n.cabecalho.modFrete = QStringLiteral("9");
        n.cabecalho.cdFornecedor = QStringLiteral("10");
        n.cabecalho.nmEmitente = QStringLiteral("DISTRIBUIDORA ALFA LTDA");
        n.cabecalho.colunasVisiveis = 8;
        ItemNotaImportada a = item(QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("ARROZ TIPO 1"), QStringLiteral("1"),
                                   QStringLiteral("10,0000"), QStringLiteral("5,0000"));
        a[colnf::DescricaoPropria] = QStringLiteral("ARROZ");
        // The two lots add up to the item's quantity, 4 + 6 = 10; keep them in step if either
        // changes.
        a.lotes = {{QStringLiteral("L1"), 4, {}, QDate(2024, 1, 1), {}}, {QStringLiteral("L2"), 6, {}, QDate(2024, 2, 1), {}}};
        // The key of this row is its GTIN, while the other two rows use the supplier's code as
        // key.
        ItemNotaImportada b = item(QStringLiteral("7891000000017"), QStringLiteral("B2"), QStringLiteral("FEIJAO CARIOCA"), NaoVinculado,
                                   QStringLiteral("5,0000"), QStringLiteral("7,0000"));
        b[colnf::cEAN] = QStringLiteral("7891000000017");
        ItemNotaImportada c = item(QStringLiteral("C3"), QStringLiteral("C3"), QStringLiteral("CERVEJA|LATA 350ML"), NaoVinculado,
                                   QStringLiteral("1,0000"), QStringLiteral("10,0000"));
        c[colnf::DescricaoFornecedor] = QStringLiteral("CERVEJA LATA 350ML");
        // The discount leaves 8,00 of the 10,00 gross, so a test can tell the gross price from the
        // net one.
        c[colnf::vDesc] = QStringLiteral("2,00");
        c[colnf::uCom] = QStringLiteral("CX");
        c[colnf::NCM] = QStringLiteral("22030000");
        n.itens = {a, b, c};
        return n;
    }

    // Needs an open screen, since tela is dereferenced. The default invoice is built afresh on
    // each call, so a test can alter its own copy from nota() without affecting others.
    zv::recebimento::TfrmCodFornecedor* abreForm(const zv::recebimento::NotaImportada& n = nota())
    {
        form = zv::recebimento::TfrmCodFornecedor::abre(n, *tela);
        return form.data();
    }

    // Chooses the output taxation Z1 (18 %) for a grid row, as the floating combo does.
    void escolheTributacao(int linha)
    {
        form->SgProdutosSelectCell(linha, zv::recebimento::colnf::TributacaoSaida);
        // The text must match the combo entry exactly; its code and 18 % come from the Aliquotas
        // row of the base fixture. If it is absent, the assertion leaves only this helper, and the
        // calling test continues.
        const int i = form->cbxTributacaoSaida->findText(QStringLiteral("Z1|18%|0%"));
        ASSERT_GE(i, 0);
        form->cbxTributacaoSaida->setCurrentIndex(i);
        form->cbxTributacaoSaidaChange();
    }

    // Lets the closed form go away.
    static void apaga()
    {
        processa();
        // deleteLater takes effect only when its event is delivered; a null receiver delivers such
        // pending events for every object of this thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<zv::recebimento::TfrmCodFornecedor> form;
    // Next free permission row. It starts at 0 for each test because GoogleTest builds a new
    // fixture object, in step with the session state that the base SetUp resets.
    int m_permissoes = 0;
};

} // namespace zv::teste
