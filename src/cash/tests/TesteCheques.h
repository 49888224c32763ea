#pragma once
#include "TesteBancos.h"
#include "cash/cheques/CdCheque.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QDate>

// The answers a test gives to the message boxes.
using Botao = zv::Mensagens::Botao;

// The cheque registry opened from its menu item, as user 7 ("ANA"), with two banks, three persons
// and the workstation and server on different days (so a test tells which clock a date came from).
class TesteCheques : public TesteBancos {
protected:
    const QDate Estacao{2026, 3, 16};
    const QDate Servidor{2026, 3, 18};

    void SetUp() override
    {
        TesteBancos::SetUp();
        EstadoLogin().nmUsuario = QStringLiteral("ANA");
        zv::db::Relogio::fixaEstacao(QDateTime(Estacao, QTime(10, 0)));
        zv::db::Relogio::fixaServidor(QDateTime(Servidor, QTime(9, 30)));
        banco(237, QStringLiteral("BRADESCO"));
        banco(341, QStringLiteral("ITAU"));
        pessoa(10, QStringLiteral("JOAO DA SILVA"));
        pessoa(11, QStringLiteral("MARIA SOUZA"));
        pessoa(12, QStringLiteral("LOJA MATRIZ"));
    }

    void pessoa(int codigo, const QString& nome)
    {
        zv::teste::insere(db(), QStringLiteral("Pessoa"),
                          {{"cdPessoa", codigo}, {"nmPessoa", nome}, {"Ser", QStringLiteral("C")}, {"dsAtivo", QStringLiteral("S")}});
    }

    // One cheque row: "C" received or "D" issued, in a situation, due on `bomPara`.
    void cheque(int nrCodigo, int cdPessoa, int cdBanco, const QString& numero, const char* valor, const char* status,
                const QDate& bomPara, const char* debCred = "C", const QString& conta = QStringLiteral("11111"))
    {
        zv::teste::insere(db(), QStringLiteral("Cheque"),
                          {{"nrCodigo", nrCodigo},
                           {"cdPessoa", cdPessoa},
                           {"cdBanco", cdBanco},
                           {"dsCheque", numero},
                           {"nrConta", conta},
                           {"dsAgencia", QStringLiteral("1234")},
                           {"dsComp", QStringLiteral("018")},
                           {"vlCheque", zv::Currency::deTexto(QString::fromLatin1(valor)).paraVariant()},
                           {"dsStatus", QString::fromLatin1(status)},
                           {"dsDeb_Cred", QString::fromLatin1(debCred)},
                           {"dtCadastro", bomPara.addDays(-10)},
                           {"dtBomPara", bomPara}});
    }

    TFrmCdCheque* abreCheques(const QString& modos = QStringLiteral("VNAEI"))
    {
        return abre<TFrmCdCheque>("MiCheque", 17, modos);
    }

    // Grants or takes back one mode of tag 17 for the open session ("N", "A", "E", "V", "I", "B").
    static void direito17(QChar modo, bool concede)
    {
        const int coluna = QStringLiteral("NAEVIB").indexOf(modo) + 1;
        for (auto& linha : EstadoLogin().Permissoes)
            if (linha[0] == QLatin1String("17"))
                linha[coluna] = concede ? QStringLiteral("X") : QString();
    }

    // The listed cheque shown on the data page, browsing (a double click on its row).
    static void mostra(TFrmCdCheque* t, int nrCodigo)
    {
        ASSERT_TRUE(t->LocalizaConsulta(QStringLiteral("nrCodigo"), nrCodigo)) << nrCodigo;
        t->DBGrid1DblClick();
        zv::teste::processa();
    }

    // Leaves a field as the user does: the focus moves on.
    static void sai(QWidget* campo)
    {
        campo->setFocus();
        zv::teste::processa();
        campo->nextInFocusChain()->setFocus();
        zv::teste::processa();
    }

    QString coluna1(const QString& sql, int nrCodigo)
    {
        const QVariant v = um(sql, {{"c", nrCodigo}});
        return v.isNull() ? QStringLiteral("<nulo>") : v.toString();
    }
    QDate dataDe(const char* coluna, int nrCodigo)
    {
        return zv::db::momentoDe(um(QStringLiteral("SELECT %1 FROM Cheque WHERE nrCodigo = :c").arg(QString::fromLatin1(coluna)),
                                    {{"c", nrCodigo}}))
            .date();
    }
    QString status(int nrCodigo) { return coluna1(QStringLiteral("SELECT dsStatus FROM Cheque WHERE nrCodigo = :c"), nrCodigo); }
};
