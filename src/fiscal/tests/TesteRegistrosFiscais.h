#pragma once
#include "fiscal/RegistroFiscal.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "TesteCadastroMenu.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>

// A tax registry opened from its menu item in the main window, on a test database, as user 7.
class TesteRegistrosFiscais : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        // The program registers the screens once; every test shares that registration.
        if (!TemTela(QStringLiteral("MiAliquotas")))
            zv::fiscal::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        // The login shows the items hidden at design (the operation natures).
        AdaptaMenuAoLogin(*p);
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }

    // Grants the rights and opens the item's screen through the menu.
    template <class T>
    T* abre(const char* item, int tag, const QString& modos = QStringLiteral("VNAE"))
    {
        return abreItem<T>(item, tag, modos);
    }

    // Clicks the option `item` of a radio group.
    static void escolhe(TGrupoOpcoes* g, int item)
    {
        auto* r = zv::teste::acha<QRadioButton>(g, g->objectName() + QStringLiteral("Item%1").arg(item));
        ASSERT_NE(r, nullptr);
        r->click();
        zv::teste::processa();
    }
    // Lists by the filter field `campo` and the typed text.
    static void filtra(TFrmMdCadastro* t, int campo, const QString& texto)
    {
        t->CmbConsulta->setCurrentIndex(campo);
        t->edtConsulta->setText(texto);
        zv::teste::processa();
    }

    // A product carrying the given columns (the rest as the schema leaves them).
    void produto(int codigo, const char* coluna, const QString& valor)
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, %1) VALUES (:c, :n, :v)").arg(QString::fromLatin1(coluna)),
            {{"c", codigo}, {"n", QStringLiteral("PRODUTO %1").arg(codigo)}, {"v", valor}});
    }

    // Clicks a button of the column; Novo, Alterar and Excluir from the data page, as the user
    // reaches them (the list page disables them).
    static void clica(QWidget* tela, const char* nome)
    {
        auto* cadastro = qobject_cast<TFrmMdCadastro*>(tela);
        const QByteArray n(nome);
        if (cadastro && cadastro->PgCtrolMdCadastro->currentWidget() == cadastro->TBSheetMdCadastroConsulta
            && (n == "BtnMdNovo" || n == "BtnMdAlterar" || n == "BtnMdExcluir"))
            pagina(cadastro->PgCtrolMdCadastro, cadastro->TBSheetMdCadastroDados);
        zv::teste::clica(botao(tela, nome));
    }
    // Replaces a field's text as typed, then leaves it with Tab.
    static void preenche(QLineEdit* e, const QString& texto)
    {
        e->clear();
        zv::teste::digita(e, texto);
        zv::teste::tecla(e, Qt::Key_Tab);
    }
    static bool estado(const TFrmMdCadastro* t, TFrmMdCadastro::Tstatus s) { return t->Status == TFrmMdCadastro::TipoStatus(s); }
};
