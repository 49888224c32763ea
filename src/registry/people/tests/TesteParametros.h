#pragma once
#include "people/RegistroPessoas.h"
#include "TestePrincipal.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/report/Modelo.h"
#include "platform/report/Visualizador.h"
#include "PreviaRelatorio.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <memory>

// A parameter registry opened from its menu item in the main window, on a test database, as user 7.
class TesteParametros : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        // The program registers the screens once; every test shares that registration.
        if (!TemTela(QStringLiteral("MiTipodeCliente")))
            zv::cadastros::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }

    // Grants the rights and opens the item's screen through the menu.
    template <class T>
    T* abre(const char* item, int tag, const QString& modos = QStringLiteral("VNAEI"))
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
    QStringList coluna(const QString& consulta)
    {
        zv::db::Consulta q(db(), consulta);
        q.executa();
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
    QString logErros()
    {
        QFile f(CaminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }


    static QPushButton* botao(QWidget* tela, const char* nome) { return zv::teste::acha<QPushButton>(tela, QString::fromLatin1(nome)); }
    static void pagina(QTabWidget* paginas, QWidget* p)
    {
        paginas->setCurrentWidget(p);
        zv::teste::processa();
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
    template <class Modelo>
    static QStringList titulos(const Modelo* m)
    {
        QStringList r;
        for (int c = 0; c < m->columnCount(); ++c)
            r << m->headerData(c, Qt::Horizontal).toString();
        return r;
    }

    std::shared_ptr<zv::rel::ModeloPaginas> previa(const std::function<void()>& acao, const QString& foto)
    {
        return zv::teste::previa(acao, foto);
    }
};
