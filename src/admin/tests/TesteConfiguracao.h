#pragma once
#include "admin/RegistroAdmin.h"
#include "admin/configuracao/Configurar.h"
#include "admin/configuracao/FerramentasConfiguracao.h"
#include "TestePrincipal.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/LimiteTentativas.h"
#include "platform/db/Consulta.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::teste;

// The configuration screen opened from its menu on a store of two states and four cities, the
// company's required data filled, the invoice type "0" and the user 7 holding 52 "VA".
class ConfiguracaoTela : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        if (!TemTela(QStringLiteral("MiConfigurar")))
            zv::admin::registraTelas();
        // The screen's view right and, since most tests save, its change right.
        permite(52, QStringLiteral("VA"));
        EstadoLogin().cdUsuario = QStringLiteral("7");
        // The fixture's own rows stand alone: the schema's published ones make way.
        sql("DELETE FROM Estado");
        zv::admin::limiteSenhaTecnico().zera();
        zv::admin::limiteSenhaTecnico().defineAtraso({});
        sql("INSERT INTO Estado (dsUf, nmEstado) VALUES ('SE', 'Sergipe'), ('SP', 'São Paulo')");
        // "Lagarto" exists in two states: a code must come from the chosen one.
        sql("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('2800308', 'Aracaju', 'SE'), "
            "('2803500', 'Lagarto', 'SE'), ('3599999', 'Lagarto', 'SP'), ('3550308', 'São Paulo', 'SP')");
        sql("UPDATE Configuracao SET nmEmpresa = 'Loja Teste', dsRazaoSocial = 'Loja Teste Ltda', dsCGC = '12.345.678/0001-90', "
            "dsEndereco = 'Rua A, 1 - Centro', dsUf = 'SE', dsCidade = 'Aracaju', Codigo_Municipio = 2800308, "
            "Campo_15 = '0', CasasPreco = 2, CasasQtd = 2, WebService = 'SVRS' WHERE cdConfiguracao = 1");
        EstadoLogin().carregaConfiguracao(db());
    }
    void TearDown() override
    {
        zv::admin::limiteSenhaTecnico().zera();
        zv::admin::limiteSenhaTecnico().defineAtraso({});
        TestePrincipal::TearDown();
    }

    // Replaces the modes of tag 52 (the first granted row) with `modos` of "NAEVIB".
    void direito52(const QString& modos)
    {
        auto& linha = EstadoLogin().Permissoes[0];
        ASSERT_EQ(linha[0], QStringLiteral("52"));
        const QString letras = QStringLiteral("NAEVIB");
        for (int i = 0; i < letras.size(); ++i)
            linha[i + 1] = modos.contains(letras[i]) ? QStringLiteral("X") : QString();
    }

    void sql(const char* comando, zv::db::Parametros p = {}) { zv::db::executa(db(), QString::fromUtf8(comando), p); }
    QVariant um(const QString& consulta, zv::db::Parametros p = {}) { return zv::db::escalar(db(), consulta, p); }
    QVariant coluna(const QString& nome) { return um(QStringLiteral("SELECT %1 FROM Configuracao WHERE cdConfiguracao = 1").arg(nome)); }
    void grava(const QString& nome, const QVariant& valor)
    {
        zv::db::Consulta q(db(), QStringLiteral("UPDATE Configuracao SET %1 = :v WHERE cdConfiguracao = 1").arg(nome));
        q.param(QStringLiteral("v"), valor.isNull() ? QVariant(QMetaType::fromType<QString>()) : valor);
        q.executa();
    }

    // Opens the screen from its menu item, as the user does.
    TFrmConfigurar* abre()
    {
        p->show();
        QApplication::setActiveWindow(p);
        item(QStringLiteral("MiConfigurar"))->trigger();
        processa();
        auto* f = qobject_cast<TFrmConfigurar*>(TelaAberta(QStringLiteral("MiConfigurar")));
        EXPECT_NE(f, nullptr);
        return f;
    }
    template <class T = QWidget>
    T* c(TFrmConfigurar* f, const char* nome)
    {
        return acha<T>(f, QString::fromLatin1(nome));
    }
    void altera(TFrmConfigurar* f) { clica(c<QPushButton>(f, "BtnMdAlterar")); }
    void salva(TFrmConfigurar* f) { clica(c<QPushButton>(f, "BtnMdSalvar")); }
    // Types into an edit and leaves it.
    void digitaESai(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        digita(e, texto);
        tecla(e, Qt::Key_Tab);
        processa();
    }
    void escolhe(QComboBox* combo, const QString& texto)
    {
        const int i = combo->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
    }
    QString xmlDoEvento()
    {
        return um(QStringLiteral("SELECT DadosAlteracao FROM LogEventos WHERE cdOpcao = '14' ORDER BY cdSequencial DESC LIMIT 1")).toString();
    }
};
