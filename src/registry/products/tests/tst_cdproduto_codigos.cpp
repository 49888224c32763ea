// The code fields of the product screen: supplier, maker, group and subgroup looked up by code or
// through the generic look-up, the barcode and reference fields, repeated additional codes, and
// the list grid's column order kept in Quillon.ini.
#include "TesteConsultas.h"
#include "products/consulta/ConsultaDados.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FiltrosTecla.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>

using namespace zv::teste;

namespace {

const QString SecaoOrdem = QStringLiteral("FrmCdProduto.dbGrid1");

// Calls the protected operations of a screen: a subclass names them, the screen runs them through
// member pointers (the screen itself is never cast to the subclass).
struct TelaCodigos : TFrmCdProduto {
    using TFrmCdProduto::aplicaOrdemColunas;
    using TFrmCdProduto::ExistemCodigosAdicionaisIguais;
    using TFrmCdProduto::ResetaOrdemColunas;
};
class Codigos {
    TFrmCdProduto* t;

public:
    explicit Codigos(TFrmCdProduto* tela) : t(tela) {}
    bool ExistemCodigosAdicionaisIguais() { return (t->*&TelaCodigos::ExistemCodigosAdicionaisIguais)(); }
    void ResetaOrdemColunas() { (t->*&TelaCodigos::ResetaOrdemColunas)(); }
};
Codigos codigosDaTela(TFrmCdProduto* t) { return Codigos(t); }

// The text a name box shows (a line edit, or the maker's combo).
QString nomeDe(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return static_cast<QComboBox*>(w)->currentText();
}

class CdProdutoCodigos : public TesteConsultas {
protected:
    // The basic registries and product 12 (supplier 100, maker 200, group 1, subgroup 10), plus a
    // supplier without an address (101), a customer (300), group 2 with subgroup 20.
    void catalogo()
    {
        cadastrosBasicos();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (101, 'SEM ENDERECO', 'F', 'S'), "
                           "(300, 'ANA CLIENTE', 'C', 'S'), (201, 'FABRICA SOL', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (101, 'S'), (201, 'S')"));
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUF, dsCidade) VALUES (300, 'RJ', 'NITEROI'), "
                           "(201, 'PR', 'CURITIBA')"));
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'BEBIDAS')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (20, 'SUCOS', 2), "
                           "(11, 'PARAFUSOS', 1)"));
        produto({12, QStringLiteral("PARAFUSO 3MM")});
    }

    // Types a code into an emptied field and presses Enter.
    static void digitaCodigo(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->clear();
        digita(campo, texto);
        tecla(campo, Qt::Key_Return);
        processa();
    }

    // The list grid's visible columns, left to right.
    static QStringList colunas(TFrmCdProduto* t)
    {
        QStringList r;
        const QHeaderView* h = t->DBGrid1->horizontalHeader();
        const QSqlRecord campos = t->ADOQryConsulta->record();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                r << campos.fieldName(h->logicalIndex(v));
        return r;
    }

    // Opens the screen and lets it list.
    TFrmCdProduto* abreLista()
    {
        TFrmCdProduto* t = abreProdutos();
        if (t) {
            t->lista->aguardaContagem();
            processa();
        }
        return t;
    }
};

// A typed code (letters refused) is looked up on Enter: one row fills the name (the supplier also
// its state); a code of another kind of person, of a supplier without an address, of a supplier
// that is no maker, or of a subgroup of another group empties code and name without a message.
TEST_F(CdProdutoCodigos, CodigoDigitadoProcuraOCadastro)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* campo;
        const char* nome;
        const char* digitado;
        const char* codigo;
        const char* esperado;
        const char* uf; // supplier only
    };
    const Caso casos[] = {
        {"CbxCdFornecedor", "CbxFornecedor", "1a00", "100", "DISTRIBUIDORA SOL", "MG"},
        {"CbxCdFornecedor", "CbxFornecedor", "300", "", "", ""},
        {"CbxCdFornecedor", "CbxFornecedor", "101", "", "", ""},
        {"CbxCdFornecedor", "CbxFornecedor", "201", "201", "FABRICA SOL", "PR"},
        {"EdtCdFabricante", "CbxFabricante", "2x01", "201", "FABRICA SOL", nullptr},
        {"EdtCdFabricante", "CbxFabricante", "100", "", "", nullptr},
        {"EdtCdFabricante", "CbxFabricante", "999", "", "", nullptr},
        {"EdtCdGrupo", "CbGrupo", "2", "2", "BEBIDAS", nullptr},
        {"EdtCdGrupo", "CbGrupo", "7", "", "", nullptr},
        {"EdtCdGrupo", "CbGrupo", "1", "1", "FERRAGENS", nullptr},
        {"EdtcdSubGrupo", "CmbSubGrupo", "1-1", "11", "PARAFUSOS", nullptr},
        {"EdtcdSubGrupo", "CmbSubGrupo", "20", "", "", nullptr},
        {"EdtcdSubGrupo", "CmbSubGrupo", "10", "10", "PREGOS", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitado);
        auto* campo = acha<QLineEdit>(t, QString::fromLatin1(c.campo));
        auto* nome = acha<QWidget>(t, QString::fromLatin1(c.nome));
        mensagens().limpa();
        digitaCodigo(campo, QString::fromLatin1(c.digitado));
        EXPECT_EQ(campo->text(), QString::fromUtf8(c.codigo));
        EXPECT_EQ(nomeDe(nome), QString::fromUtf8(c.esperado));
        if (c.uf) {
            EXPECT_EQ(t->Edt_Uf_Forneced->text(), QString::fromLatin1(c.uf));
        }
        EXPECT_EQ(mensagens().textos(), QStringList());
    }
}

// Leaving the supplier field looks it up as Enter does (the state comes with it); a new group
// empties the subgroup at once; a subgroup without a group asks for the group first.
TEST_F(CdProdutoCodigos, SaidaGrupoESubGrupo)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->EdtcdSubGrupo->text(), QStringLiteral("10"));

    t->CbxCdFornecedor->setFocus(Qt::TabFocusReason);
    t->CbxCdFornecedor->clear();
    digita(t->CbxCdFornecedor, QStringLiteral("201"));
    t->EdtCdFabricante->setFocus(Qt::TabFocusReason);
    processa();
    EXPECT_EQ(t->CbxFornecedor->text(), QStringLiteral("FABRICA SOL"));
    EXPECT_EQ(t->Edt_Uf_Forneced->text(), QStringLiteral("PR"));

    t->EdtCdGrupo->setFocus(Qt::TabFocusReason);
    digita(t->EdtCdGrupo, QStringLiteral("2"));
    EXPECT_EQ(t->EdtcdSubGrupo->text(), QString());
    EXPECT_EQ(t->CmbSubGrupo->text(), QString());

    t->EdtCdGrupo->clear();
    mensagens().limpa();
    bool abriu = false;
    QTimer::singleShot(0, p, [&abriu] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            abriu = true;
            d->close();
        }
    });
    t->EdtcdSubGrupo->setFocus(Qt::TabFocusReason);
    tecla(t->EdtcdSubGrupo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    processa();
    EXPECT_FALSE(abriu);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Digite o grupo do produto!")});
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    EXPECT_TRUE(t->EdtCdGrupo->hasFocus());

    mensagens().limpa();
    clica(t->BtnSubGrupo);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Digite o grupo do produto!")});
}

// "*" (or the search button) opens the generic look-up of the field's kind; a pick writes code and
// name (the supplier also gets its state); Esc keeps what the fields held.
TEST_F(CdProdutoCodigos, AsteriscoAbreAPesquisa)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    struct Caso {
        const char* campo;
        const char* nome;
        const char* tipo;
        const char* filtro; // typed into the look-up's name filter, then Enter
        const char* codigo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"CbxCdFornecedor", "CbxFornecedor", "Fornecedor", "fabrica s", "201", "FABRICA SOL"},
        {"EdtCdFabricante", "CbxFabricante", "Fabricante", "sem", "101", "SEM ENDERECO"},
        {"EdtCdGrupo", "CbGrupo", "Grupo", "beb", "2", "BEBIDAS"},
        {"EdtcdSubGrupo", "CmbSubGrupo", "SubGrupo", "suc", "20", "SUCOS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        auto* campo = acha<QLineEdit>(t, QString::fromLatin1(c.campo));
        auto* nome = acha<QWidget>(t, QString::fromLatin1(c.nome));
        const QString antes = campo->text();
        const QString nomeAntes = nomeDe(nome);

        // Esc: nothing changes.
        QString tipo;
        noDialogo([&tipo](QWidget* w) {
            auto* d = qobject_cast<zv::cadprodutos::TFormConsultaDados*>(w);
            ASSERT_NE(d, nullptr);
            tipo = d->tipo;
            tecla(d->EdtConsulta, Qt::Key_Escape);
        });
        campo->setFocus(Qt::TabFocusReason);
        tecla(campo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        reativa();
        EXPECT_EQ(tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(campo->text(), antes);
        EXPECT_EQ(nomeDe(nome), nomeAntes);

        // A pick.
        const QString filtro = QString::fromLatin1(c.filtro);
        noDialogo([filtro](QWidget* w) {
            auto* d = qobject_cast<zv::cadprodutos::TFormConsultaDados*>(w);
            ASSERT_NE(d, nullptr);
            digita(d->EdtConsulta, filtro);
            tecla(d->EdtConsulta, Qt::Key_Return);
        });
        tecla(campo, Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
        reativa();
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(nomeDe(nome), QString::fromLatin1(c.esperado));
    }
    EXPECT_EQ(t->Edt_Uf_Forneced->text(), QStringLiteral("PR"));

    // The button does what "*" does: group 1 back, through the button.
    noDialogo([](QWidget* w) {
        auto* d = qobject_cast<zv::cadprodutos::TFormConsultaDados*>(w);
        ASSERT_NE(d, nullptr);
        digita(d->EdtConsulta, QStringLiteral("ferr"));
        tecla(d->EdtConsulta, Qt::Key_Return);
    });
    clica(t->BtnGrupo);
    reativa();
    EXPECT_EQ(t->EdtCdGrupo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->CbGrupo->text(), QStringLiteral("FERRAGENS"));
    EXPECT_EQ(t->EdtcdSubGrupo->text(), QString()) << "a new group empties the subgroup";

    // The subgroup look-up lists the subgroups of the group typed.
    QStringList listados;
    noDialogo([&listados](QWidget* w) {
        auto* d = qobject_cast<zv::cadprodutos::TFormConsultaDados*>(w);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < d->AdoQryConsulta->rowCount(); ++i)
            listados << d->AdoQryConsulta->index(i, 0).data().toString();
        tecla(d->EdtConsulta, Qt::Key_Escape);
    });
    clica(t->BtnSubGrupo);
    reativa();
    listados.sort();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("10"), QStringLiteral("11")}));

    // The NCM button hands "*" to the NCM field: its classification look-up opens.
    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::InfoTributaria);
    processa();
    bool abriuNcm = false;
    noDialogo([&abriuNcm](QWidget*) { abriuNcm = true; });
    clica(t->BtnNCM);
    reativa();
    EXPECT_TRUE(abriuNcm);

    t->PgCtrolDadosProdutos->setCurrentIndex(TFrmCdProduto::Geral);
    t->EdtcdSubGrupo->setText(QStringLiteral("10"));
    t->CmbSubGrupo->setText(QStringLiteral("PREGOS"));
    processa();
    foto(t->window(), QStringLiteral("cdproduto-codigos-geral.png"));
}

// Barcodes take the value filter; a filled entry-unit barcode is checked as a GTIN when left (a
// failure keeps the text); references drop "|" and the maker's reference is upper case.
TEST_F(CdProdutoCodigos, CodigosDeBarrasEReferencias)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    const auto semBipe = FiltrosTecla::trocaBipe([] {});

    struct Caso {
        const char* digitado;
        bool avisa;
    };
    const Caso casos[] = {{"", false}, {"7891234567895", false}, {"7891234567890", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        t->EdtcEAN->setFocus(Qt::TabFocusReason);
        t->EdtcEAN->clear();
        digita(t->EdtcEAN, QString::fromLatin1(c.digitado));
        mensagens().limpa();
        t->EdtReferencia->setFocus(Qt::TabFocusReason);
        processa();
        EXPECT_EQ(!mensagens().textos().isEmpty(), c.avisa) << mensagens().textos().join(QLatin1Char('/')).toStdString();
        EXPECT_EQ(t->EdtcEAN->text(), QString::fromLatin1(c.digitado));
    }

    t->EdtCodFabrica->clear();
    digita(t->EdtCodFabrica, QStringLiteral("78a9"));
    EXPECT_EQ(t->EdtCodFabrica->text(), QStringLiteral("789"));

    t->EdtReferencia->clear();
    digita(t->EdtReferencia, QStringLiteral("ab|c-1"));
    EXPECT_EQ(t->EdtReferencia->text(), QStringLiteral("ABC-1"));
    t->EdtCodigoDic->clear();
    digita(t->EdtCodigoDic, QStringLiteral("x|y"));
    EXPECT_EQ(t->EdtCodigoDic->text(), QStringLiteral("xy"));
    FiltrosTecla::trocaBipe(semBipe);
}

// Two equal filled additional codes are reported (exact comparison); empty cells never are.
TEST_F(CdProdutoCodigos, CodigosAdicionaisIguais)
{
    catalogo();
    TFrmCdProduto* t = alterando();
    ASSERT_NE(t, nullptr);
    struct Caso {
        QStringList celulas;
        bool iguais;
    };
    const Caso casos[] = {
        {{"A1", "", "", "", "", "", "A1"}, true},
        {{"", "", "", "", "", "", ""}, false},
        {{"A1", "a1", "B2", "", "", "", ""}, false},
        {{"1", "2", "3", "4", "5", "6", "7"}, false},
        {{"1", "2", "3", "4", "5", "7", "7"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.celulas.join(QLatin1Char(',')).toStdString());
        for (int i = 0; i < t->SgCodigos->columnCount(); ++i) {
            if (!t->SgCodigos->item(0, i))
                t->SgCodigos->setItem(0, i, new QTableWidgetItem);
            t->SgCodigos->item(0, i)->setText(c.celulas.value(i));
        }
        mensagens().limpa();
        EXPECT_EQ(codigosDaTela(t).ExistemCodigosAdicionaisIguais(), c.iguais);
        EXPECT_EQ(mensagens().textos(),
                  c.iguais ? QStringList{QStringLiteral("Existem códigos adicionais iguais!")} : QStringList());
    }
}

// The stored order swaps, position by position, the column of the stored name into place; names
// of no column (empty, the reset's blank, a lost field) leave their positions alone.
TEST(OrdemColunasProduto, AplicaASequenciaSalva)
{
    const QStringList grade{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    struct Caso {
        QStringList salvos;
        QStringList esperado;
    };
    const Caso casos[] = {
        {{"C", "A", "B"}, {"C", "A", "B", "D"}},
        {{"D", "C", "B", "A"}, {"D", "C", "B", "A"}},
        {{"", "D"}, {"A", "D", "C", "B"}},
        {{"Sumiu", "C"}, {"A", "C", "B", "D"}},
        {{" ", " ", " ", " "}, {"A", "B", "C", "D"}},
        {{"b"}, {"A", "B", "C", "D"}},
        {{}, {"A", "B", "C", "D"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TelaCodigos::aplicaOrdemColunas(grade, c.salvos), c.esperado) << c.salvos.join(QLatin1Char(',')).toStdString();
}

// A column moved by the user stores the whole order; the next screen opens in it and keeps it
// through new listings; a stored name of no column is skipped; the reset blanks the stored order,
// leaves the open grid alone and the next screen opens in the designed order.
TEST_F(CdProdutoCodigos, OrdemDasColunasDaLista)
{
    catalogo();
    TFrmCdProduto* t = abreLista();
    ASSERT_NE(t, nullptr);
    const QStringList projetada = colunas(t);
    ASSERT_GT(projetada.size(), 4);
    ASSERT_EQ(projetada.mid(0, 3), (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"),
                                                QStringLiteral("CodBarras")}));

    // The user drags "CodBarras" to the front.
    QHeaderView* h = t->DBGrid1->horizontalHeader();
    const int logica = t->ADOQryConsulta->record().indexOf(QStringLiteral("CodBarras"));
    h->moveSection(h->visualIndex(logica), 0);
    processa();
    QStringList movida = projetada;
    movida.move(2, 0);
    EXPECT_EQ(colunas(t), movida);
    for (int i = 0; i < movida.size(); ++i)
        EXPECT_EQ(LeIniQuillon(SecaoOrdem, QString::number(i)), movida.at(i)) << i;

    t->AtualizaQryConsulta();
    processa();
    EXPECT_EQ(colunas(t), movida) << "a new listing keeps the order";
    fecha(QStringLiteral("MiProdutos"));

    t = abreLista();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(colunas(t), movida);
    fecha(QStringLiteral("MiProdutos"));

    // A field the list no longer has is skipped; the other stored positions still apply.
    GravaIniQuillon(SecaoOrdem, QStringLiteral("0"), QStringLiteral("ColunaQueSumiu"));
    GravaIniQuillon(SecaoOrdem, QStringLiteral("1"), QStringLiteral("Código"));
    t = abreLista();
    ASSERT_NE(t, nullptr);
    const QStringList vista = colunas(t);
    EXPECT_EQ(vista.value(0), QStringLiteral("CodBarras"));
    EXPECT_EQ(vista.value(1), QStringLiteral("Código"));
    EXPECT_EQ(vista.value(2), QStringLiteral("Descrição"));

    // Reset: every stored position blank, the open grid unchanged.
    codigosDaTela(t).ResetaOrdemColunas();
    processa();
    EXPECT_EQ(colunas(t), vista);
    for (int i = 0; i < vista.size(); ++i)
        EXPECT_EQ(LeIniQuillon(SecaoOrdem, QString::number(i)).trimmed(), QString()) << i;
    fecha(QStringLiteral("MiProdutos"));

    t = abreLista();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(colunas(t), projetada);
}

} // namespace
