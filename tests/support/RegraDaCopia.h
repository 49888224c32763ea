#pragma once
// The rule every screen that saves a record it loaded keeps, as a table: another station's step at
// each moment the screen has — after the list loaded and before the record was opened, after it
// was opened, between a refused save and the next one — on the field the user changes or on
// another field; and what the save says and what is stored after it.
#include "GravadorMensagens.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace zv::teste {

namespace regra {
inline std::string s(const QString& t) { return t.toStdString(); }
inline std::string s(const QStringList& t) { return t.join(QStringLiteral(" | ")).toStdString(); }
} // namespace regra

enum class Momento { AntesDeAbrir, DepoisDeAbrir, DepoisDaRecusa };
// Which field the other station changes: the one the user changes, another one, or none (between a
// refusal and the next save only).
enum class Campo { DoUsuario, Outro, Nenhum };

// One screen under the rule. The values are texts as the screen shows them.
struct TelaSobARegra {
    const char* nome;
    // The screen open on its list (the list read); a dialog without one does nothing here.
    std::function<void()> abreLista;
    // The record opened as the user opens it (its row double-clicked, the dialog opened).
    std::function<void()> abreRegistro;
    // The user's field as the screen shows it now.
    std::function<QString()> mostrado;
    // As the user does: Alterar where the screen has it, the field typed over with `valor`, Salvar.
    std::function<void(const QString& valor)> alteraESalva;
    // The other station sets a field to `valor`, committed on its own connection.
    std::function<void(Campo, const QString& valor)> outraEstacao;
    // A field as stored now.
    std::function<QString(Campo)> gravado;
    // The record as the table starts from (called before each case; the screen is closed or reused
    // as the adapter decides).
    std::function<void()> restaura;
    QString original;         // the user's field before
    QString usuario[2];       // what the user types, first and second save
    QString outraMesmo[2];    // the other station's values of the user's field, first and second step
    QString outraOutro[2];    // its values of the other field
    // The refusal of a save over the user's field changed elsewhere, as the record shown now names it.
    std::function<QString()> recusa;
    QString sucesso;          // the message of a change saved
};

// Runs the table over one screen.
inline void confereRegraDaCopia(const TelaSobARegra& t, GravadorMensagens& mensagens)
{
    const auto outra = [&t](Campo c, int vez) { t.outraEstacao(c, c == Campo::DoUsuario ? t.outraMesmo[vez] : t.outraOutro[vez]); };
    const struct {
        Momento momento;
        Campo campo;
        const char* nome;
    } casos[] = {
        {Momento::AntesDeAbrir, Campo::DoUsuario, "antes de abrir, o campo do usuário"},
        {Momento::AntesDeAbrir, Campo::Outro, "antes de abrir, outro campo"},
        {Momento::DepoisDeAbrir, Campo::DoUsuario, "depois de abrir, o campo do usuário"},
        {Momento::DepoisDeAbrir, Campo::Outro, "depois de abrir, outro campo"},
        {Momento::DepoisDaRecusa, Campo::DoUsuario, "entre a recusa e o novo Salvar, o campo do usuário"},
        {Momento::DepoisDaRecusa, Campo::Outro, "entre a recusa e o novo Salvar, outro campo"},
        {Momento::DepoisDaRecusa, Campo::Nenhum, "entre a recusa e o novo Salvar, nada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(t.nome) + ", outra estação " + c.nome);
        QString recusa;
        t.restaura();
        t.abreLista();
        switch (c.momento) {
        case Momento::AntesDeAbrir:
            outra(c.campo, 0);
            t.abreRegistro();
            // The record as stored when it was opened, whatever the list read before.
            EXPECT_EQ(regra::s(t.mostrado()), regra::s(c.campo == Campo::DoUsuario ? t.outraMesmo[0] : t.original));
            mensagens.limpa();
            t.alteraESalva(t.usuario[0]);
            EXPECT_EQ(regra::s(mensagens.textos()), regra::s(QStringList{t.sucesso}));
            EXPECT_EQ(regra::s(t.gravado(Campo::DoUsuario)), regra::s(t.usuario[0]));
            if (c.campo == Campo::Outro)
                EXPECT_EQ(regra::s(t.gravado(Campo::Outro)), regra::s(t.outraOutro[0]));
            break;
        case Momento::DepoisDeAbrir:
            t.abreRegistro();
            EXPECT_EQ(regra::s(t.mostrado()), regra::s(t.original));
            outra(c.campo, 0);
            mensagens.limpa();
            recusa = t.recusa();
            t.alteraESalva(t.usuario[0]);
            if (c.campo == Campo::DoUsuario) {
                EXPECT_EQ(regra::s(mensagens.textos()), regra::s(QStringList{recusa}));
                EXPECT_EQ(regra::s(t.gravado(Campo::DoUsuario)), regra::s(t.outraMesmo[0]));
                // The screen shows what is stored.
                EXPECT_EQ(regra::s(t.mostrado()), regra::s(t.outraMesmo[0]));
            } else {
                EXPECT_EQ(regra::s(mensagens.textos()), regra::s(QStringList{t.sucesso}));
                EXPECT_EQ(regra::s(t.gravado(Campo::DoUsuario)), regra::s(t.usuario[0]));
                EXPECT_EQ(regra::s(t.gravado(Campo::Outro)), regra::s(t.outraOutro[0]));
            }
            break;
        case Momento::DepoisDaRecusa:
            t.abreRegistro();
            outra(Campo::DoUsuario, 0);
            outra(Campo::Outro, 0);
            mensagens.limpa();
            recusa = t.recusa();
            t.alteraESalva(t.usuario[0]);
            EXPECT_EQ(regra::s(mensagens.textos()), regra::s(QStringList{recusa}));
            EXPECT_EQ(regra::s(t.mostrado()), regra::s(t.outraMesmo[0]));
            // The step between the refusal and the next save.
            if (c.campo != Campo::Nenhum)
                outra(c.campo, 1);
            mensagens.limpa();
            recusa = t.recusa();
            t.alteraESalva(t.usuario[1]);
            if (c.campo == Campo::DoUsuario) {
                EXPECT_EQ(regra::s(mensagens.textos()), regra::s(QStringList{recusa}));
                EXPECT_EQ(regra::s(t.gravado(Campo::DoUsuario)), regra::s(t.outraMesmo[1]));
                EXPECT_EQ(regra::s(t.gravado(Campo::Outro)), regra::s(t.outraOutro[0]));
                EXPECT_EQ(regra::s(t.mostrado()), regra::s(t.outraMesmo[1]));
            } else {
                // Saved over what the screen showed after the refusal: the other field as the other
                // station left it, never as the screen first showed it.
                EXPECT_EQ(regra::s(mensagens.textos()), regra::s(QStringList{t.sucesso}));
                EXPECT_EQ(regra::s(t.gravado(Campo::DoUsuario)), regra::s(t.usuario[1]));
                EXPECT_EQ(regra::s(t.gravado(Campo::Outro)), regra::s(t.outraOutro[c.campo == Campo::Outro ? 1 : 0]));
            }
            break;
        }
    }
}

} // namespace zv::teste
