#pragma once
#include "fiscal/RegistroFiscal.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "TestePrincipal.h"
#include "platform/db/Consulta.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>

// A tax registry opened from its menu item in the main window, on a test database, as user 7.
class TesteRegistrosFiscais : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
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
        permite(tag, modos);
        QAction* a = this->item(QString::fromLatin1(item));
        EXPECT_TRUE(a && a->isEnabled()) << item;
        if (a)
            a->trigger();
        zv::teste::processa();
        auto* tela = qobject_cast<T*>(TelaAberta(QString::fromLatin1(item)));
        EXPECT_NE(tela, nullptr) << item;
        return tela;
    }

    QVariant um(const QString& sql, zv::db::Parametros p = {}) { return zv::db::escalar(db(), sql, p); }
    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }

    QStringList coluna(const QString& consulta, zv::db::Parametros p = {})
    {
        zv::db::Consulta q(db(), consulta);
        q.executa(p);
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }
    // The event rows as "dsEvento|dsLancamento|cdOpcao|cdUsuario", in order.
    QStringList eventos()
    {
        return coluna(QStringLiteral("SELECT dsEvento || '|' || COALESCE(dsLancamento, '') || '|' || COALESCE(cdOpcao, '') || '|' "
                                     "|| CAST(cdUsuario AS VARCHAR(10)) FROM LogEventos ORDER BY cdSequencial"));
    }
    // A product carrying the given columns (the rest as the schema leaves them).
    void produto(int codigo, const char* coluna, const QString& valor)
    {
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, %1) VALUES (:c, :n, :v)").arg(QString::fromLatin1(coluna)),
            {{"c", codigo}, {"n", QStringLiteral("PRODUTO %1").arg(codigo)}, {"v", valor}});
    }

    static void pagina(QTabWidget* paginas, QWidget* p)
    {
        paginas->setCurrentWidget(p);
        zv::teste::processa();
    }
    static QPushButton* botao(QWidget* tela, const char* nome) { return zv::teste::acha<QPushButton>(tela, QString::fromLatin1(nome)); }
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
    // The texts of a list model's column, in row order.
    static QStringList textos(const QSqlQueryModel* m, int coluna)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, coluna).data().toString();
        return r;
    }
    static bool estado(const TFrmMdCadastro* t, TFrmMdCadastro::Tstatus s) { return t->Status == TFrmMdCadastro::TipoStatus(s); }
};
