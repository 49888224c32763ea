#pragma once
#include "frame/forms/TelaMdi.h"
#include "admin/manutencao/CopiaBanco.h"

#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Backup": writes a full copy of the store's database into the folder Backup beside the program
// folder, checks that the copy reads back whole, records it in the event log (option 24, which the
// login's overdue-backup reminder reads) and, on the database server's computer, keeps a copy per
// weekday beside it and in the chosen folder.
class TFrmBackup : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmBackup(QWidget* parent = nullptr);

    QLineEdit* Edit4;   // database name (hidden)
    QLineEdit* Edit2;   // full path of the backup file (hidden)
    QLineEdit* EdtPara; // folder of the second copy
    QPushButton* BitBtn2;
    QLabel* lblSelecao;
    QPushButton* BtnConfirmar;
    QPushButton* BtnSair;

    void BitBtn2Click();
    void BtnConfirmarClick();
    // True when the backup counts as done (written, checked and recorded).
    bool ExecutaBackup();
    // "_" and the first three letters of the weekday of the server's date: "_seg".
    static QString sufixoDiaSemana();

    // Replaceable in tests: whether this computer hosts the database server, the check of a copy,
    // and the opening of the backup folder in the file manager.
    static std::function<bool()>& ehServidor();
    static std::function<zv::admin::manutencao::VerificacaoCopia(const zv::db::ParametrosConexao&, const QString&)>& verificador();
    static std::function<bool(const QUrl&)>& abrePasta();

protected:
    void FormCreate() override;

private:
    zv::db::ParametrosConexao conexao() const;
};
