#pragma once
#include "TelasCaixa.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/RegistroTelas.h"
#include "TesteCadastroMenu.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>

// The card brand and card administrator registries opened from their menu items, on a test
// database, as user 7, with a few municipalities of two states.
class TesteCartoes : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        // Each test opens the screens of the library's own registration.
        registraTelasCaixa();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        AdaptaMenuAoLogin(*p);
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
        sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES ('2800308', 'ARACAJU', 'SE'), "
                           "('2804805', 'NOSSA SENHORA DO SOCORRO', 'SE'), ('2927408', 'SALVADOR', 'BA')"));
    }

    // An administrator with its legal row, address in Aracaju and priority.
    void administradora(int codigo, const char* nome, const char* cnpj, int prioridade = 1)
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:c, :n, 'A', 'J', 'S')"),
            {{"c", codigo}, {"n", QString::fromUtf8(nome)}});
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao) VALUES (:c, :g, :n)"),
            {{"c", codigo}, {"g", QString::fromLatin1(cnpj)}, {"n", QString::fromUtf8(nome)}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsUf, dsCidade, cdMunicipio) "
                           "VALUES (:c, :c2, 'AV BEIRA MAR', '100', 'SE', 'Aracaju', '2800308')"),
            {{"c", codigo}, {"c2", codigo}});
        sql(QStringLiteral("INSERT INTO admCartao (cdPessoa, Prioridade) VALUES (:c, :p)"), {{"c", codigo}, {"p", prioridade}});
    }
    // A brand run by `adm`.
    void bandeira(int codigo, const char* nome, int adm)
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:c, :n, 'T', 'J', 'S')"),
            {{"c", codigo}, {"n", QString::fromUtf8(nome)}});
        sql(QStringLiteral("INSERT INTO Cartao (cdPessoa, nrTaxa, nrTaxa11, nrTaxa12, nrTaxa20, nrTaxa21, nrPrazo, nrPrazoDebito, "
                           "cdRede, dsStatus, dsMaquina, idAdm) VALUES (:c, 3.5, 4, 5, 1.5, 2.25, 30, 1, 6, 'S', 'MAQ1', :a)"),
            {{"c", codigo}, {"a", adm}});
    }

    // Clicks a button of the column; Novo, Alterar and Excluir from the data page, as the user
    // reaches them (the list page disables them).
    static void clica(TFrmMdCadastro* tela, const char* nome)
    {
        const QByteArray n(nome);
        if (tela->PgCtrolMdCadastro->currentWidget() == tela->TBSheetMdCadastroConsulta
            && (n == "BtnMdNovo" || n == "BtnMdAlterar" || n == "BtnMdExcluir"))
            pagina(tela->PgCtrolMdCadastro, tela->TBSheetMdCadastroDados);
        zv::teste::clica(botao(tela, nome));
        zv::teste::processa();
    }
    // Double-clicks row `linha` of the list on column `coluna`, as the mouse does: press, release
    // and the double click, so the grid reports it.
    static void abreLinha(TFrmMdCadastro* tela, int linha, int coluna)
    {
        QAbstractItemView* v = tela->DBGrid1;
        const QPoint ponto = v->visualRect(v->model()->index(linha, coluna)).center();
        for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent e(tipo, ponto, v->viewport()->mapToGlobal(ponto), Qt::LeftButton,
                          tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(v->viewport(), &e);
        }
        zv::teste::processa();
    }
    // Replaces a field's text as typed, then leaves it with Tab.
    static void preenche(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        e->selectAll();
        e->del();
        zv::teste::digita(e, texto);
        zv::teste::tecla(e, Qt::Key_Tab);
    }
};
