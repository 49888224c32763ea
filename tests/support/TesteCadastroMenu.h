#pragma once
#include "TestePrincipal.h"
#include "frame/forms/MdCadastro.h"
#include "platform/db/Consulta.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

// A registry screen opened from its menu item in the main window, on a test database: opening
// through the menu, reading the database and reaching the screen's buttons and pages.
class TesteCadastroMenu : public TestePrincipal {
protected:
    // Grants the rights and opens the item's screen through the menu.
    template <class T>
    T* abreItem(const char* item, int tag, const QString& modos)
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

    // One column per row of a query, as text.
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

    static QPushButton* botao(QWidget* tela, const char* nome) { return zv::teste::acha<QPushButton>(tela, QString::fromLatin1(nome)); }
    static void pagina(QTabWidget* paginas, QWidget* p)
    {
        paginas->setCurrentWidget(p);
        zv::teste::processa();
    }
    // Opens a listed record on the data page as the mouse does: its row found by the list column's
    // value, then a double click on it (press, release, the double click and its release).
    static void abreComMouse(TFrmMdCadastro* t, const QString& campo, const QVariant& valor)
    {
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
        ASSERT_TRUE(t->LocalizaConsulta(campo, valor)) << campo.toStdString() << " = " << valor.toString().toStdString();
        QAbstractItemView* v = t->DBGrid1;
        const QPoint ponto = v->visualRect(v->currentIndex()).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, ponto, v->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                          tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v->viewport(), &e);
        }
        zv::teste::processa();
        ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    }
    // Replaces a box's text as the user does: everything selected, the new text typed.
    static void substitui(QLineEdit* campo, const QString& texto)
    {
        campo->setFocus();
        zv::teste::tecla(campo, Qt::Key_A, Qt::ControlModifier);
        zv::teste::digita(campo, texto);
    }
    // The texts of a list model's column, in row order.
    template <class Modelo>
    static QStringList textos(const Modelo* m, int coluna)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, coluna).data().toString();
        return r;
    }
};
